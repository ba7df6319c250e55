#pragma once
// A device on a plain serial line (no link framing): a pseudo-terminal pair whose slave's
// path the driver opens as its port, served by a thread of its own. A model derives from it,
// decodes the bytes the driver writes (Received) and, when it sets a tick, speaks on its own
// every so many milliseconds (Tick). What the model says goes to its transcript file.
//
// The line can be held (the output of the driver's side stopped, as a device that drops CTS)
// and hung up (both ends of the pair closed).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class QFile;
struct termios;

class CSerialLineSimulator {
public:
    CSerialLineSimulator();
    virtual ~CSerialLineSimulator();
    CSerialLineSimulator(const CSerialLineSimulator&) = delete;
    CSerialLineSimulator& operator=(const CSerialLineSimulator&) = delete;

    // Before Start. The transcript is truncated at Start.
    void SetTranscript(const QString& path) { m_transcriptPath = path; }
    // Fault items of the model, comma-separated; false with a message for an unknown one.
    virtual bool SetFaults(const QString& script, QString* error = nullptr);

    bool StartPty(QString* error = nullptr);
    QString SlavePath() const { return m_slavePath; }
    void Stop();

    // Stops (true) or lets go on (false) what the driver's side writes.
    void HoldFlow(bool hold);
    bool IsHangedUp() const { return m_hangedUp.load(); }
    // The line's settings as the driver's side set them, read on the simulator's own end of the
    // pair (a second open of the slave is refused, but to root, while the driver holds it
    // exclusively). False when there is no line.
    bool LineSettings(struct termios* settings) const;
    // The transcript so far.
    QByteArray Transcript();

    // Whether the device is behind with the line, as a loaded machine leaves it: bytes the
    // driver wrote that it has not taken up, a command it is handling, a pause of its own that
    // is over, bytes it sent that the driver has not read yet; or it beats (a tick that speaks),
    // so that the driver's wait ends by what it sends. Its own pauses and silences are not
    // counted. The Sarema line library of this process waits while any is
    // (CSaremaSerial::SetPeerBusy).
    bool Busy();
    static bool AnyBusy();

    // Runs a model for the program devsim: `args` after the model's name.
    static int Main(const QString& model, const QStringList& args);
    // A pseudo-terminal pair in raw mode, both ends close-on-exec, the master non-blocking.
    static bool OpenPty(int& master, int& slave, QString& slavePath, QString* error);
    // The name OpenPty gave the line goes with it: a device that opens the path again after the
    // line was dropped finds nothing, as on a real port, and never the terminal number the
    // system has meanwhile handed to another simulator, of this process or another.
    static void ForgetPty(const QString& slavePath);

protected:
    // Bytes from the driver. Called on the simulator's thread.
    virtual void Received(const QByteArray& bytes) = 0;
    // Called every TickMs() milliseconds when that is above 0.
    virtual void Tick() {}
    virtual int TickMs() const { return 0; }
    // Whether the model speaks at its ticks now (any thread): false while it is silent.
    virtual bool Speaks() const { return true; }

    // A fault item "name@N" or "name=N": its name and N (false when N is not a number, or below
    // `least`).
    static bool ParseItem(const QString& item, QString& name, int& n, int least);
    // Says a bad item.
    static bool BadItem(const QString& item, QString* error);
    // Sends bytes to the driver; false when the line is gone.
    bool Send(const QByteArray& bytes);
    // Appends one line (a "\n" is added) to the transcript.
    void Transcribe(const QByteArray& line);
    // Closes the line: the driver's side sees a hang-up.
    void HangUp();
    // Sleeps, false when stopping.
    bool Wait(int ms);

private:
    void Run();

    QString m_transcriptPath;
    QFile* m_pTranscript = nullptr;
    std::mutex m_transcriptMutex;
    QByteArray m_transcript;
    std::mutex m_fdMutex; // the line's ends against their closing
    int m_master = -1;
    int m_slave = -1;
    std::atomic<bool> m_handling{false};
    std::atomic<qint64> m_pauseUntil{-1}; // steady-clock ms a pause of its own ends, -1 none
    int m_wake[2] = {-1, -1};
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangedUp{false};
    std::thread m_thread;
};
