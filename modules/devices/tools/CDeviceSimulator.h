#pragma once
// A fiscal device that is not there: it answers the device link's framing (CDeviceLink) on
// a pseudo-terminal pair (the link opens the slave's path) or on TCP bound to 127.0.0.1,
// in a thread of its own, so that a test or the program devsim runs it in-process.
//
// Every frame both ways goes to the transcript: direction, hex, the decoded payload.
// Modes (one table, CDeviceSimulator.cpp): "echo" answers every frame with status 0 and its
// payload; a maker's mode hands every request to the model of its device (CDeviceModel),
// which may answer with several frames or speak without the framing. The table also names the
// devices on a plain serial line ("vfd", "sarema"), which CSerialLineSimulator serves. Faults, a script of
// comma-separated items, N counting the request frames received from 1 (resends included):
//   paper-out@N  the reply to frame N is the error status '1' "CARTA ESAURITA" (a model
//                with paper of its own takes the item: Ditron keeps the paper out until
//                paper-in@M and a "CLEAR", RCH answers "1114" from frame N on)
//   silent@N     no answer at all from frame N on
//   nak@N, nak@N-M  NAK to frame N (to N..M)
//   badsum@N     the reply to frame N has a wrong checksum
//   partial@N    ACK, then the reply begun and never ended (several frames: the stream cut
//                in half)
//   noreply@N    ACK, then no reply
//   hangup@N     ACK, half the reply, then the line is dropped
//   hangup-after@N  frame N is done and answered in full, then the line is dropped: the
//                host's further writes meet a dead line
//   lost@N       frame N is lost on the line: no ACK, not executed (the next frames are
//                answered as usual)
//   late@N:MS    the ACK to frame N comes MS milliseconds late; the frame is executed and its
//                reply follows the ACK
//   slow=MS      each reply waits MS milliseconds after the ACK
//   stall@N:MS   frame N is taken up MS milliseconds late, as by a machine too loaded to run
//                the simulator's thread in time: the link waits for it (CDeviceLink's peer)
//   powercut@N:MS  the device runs frame N and loses its power before it answers: no ACK, no
//                reply, a TCP connection dropped; for MS milliseconds it takes nothing (a
//                frame on the line is lost, a TCP connection is closed at once); then it is
//                back with a receipt that frame N closed kept, one left open gone (the model's
//                PowerBack). EndPowerCut brings it back earlier.
// A maker's mode may add fault items of its own (CDeviceModel::SetFault).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

// One maker's device behind the simulator (a mode other than "echo"). It runs on the
// simulator's thread; what a test reads of it is guarded by the model itself.
class CDeviceModel {
public:
    virtual ~CDeviceModel() = default;
    // A fault item of the maker's own ("name@value" or "name=value"); false when unknown.
    virtual bool SetFault(const QString& name, const QString& value);
    // Framed models: the reply payload (status character first) to a request payload.
    virtual QByteArray Answer(const QByteArray& payload);
    // Framed models: the reply frames' payloads to request frame `frame` (counted as the
    // fault script counts); by default Answer's one reply. A model that answers a request
    // with several frames returns them all; they are sent back to back.
    virtual QList<QByteArray> Replies(const QByteArray& payload, int frame);
    // Models that speak without the framing: the bytes sent when the simulator starts, and
    // the bytes answered to each chunk received.
    virtual bool IsRaw() const { return false; }
    virtual QByteArray Greeting() { return {}; }
    virtual QByteArray Receive(const QByteArray& bytes);
    // The power is back after a cut: a receipt left open is gone, one closed stays.
    virtual void PowerBack() {}

    // "N" or "N-M" added to `frames`; false when not such.
    static bool ParseFrames(const QString& value, std::set<int>& frames);
};

class CDeviceSimulator {
public:
    CDeviceSimulator();
    virtual ~CDeviceSimulator();
    CDeviceSimulator(const CDeviceSimulator&) = delete;
    CDeviceSimulator& operator=(const CDeviceSimulator&) = delete;

    // The modes of the table, "echo" first.
    static QStringList Modes();
    // A mode of a device on a plain serial line (CSerialLineSimulator), not of this simulator.
    static bool IsSerialLineMode(const QString& mode);

    // Before Start, the mode before the faults (a mode adds fault items of its own). False
    // with a message for an unknown mode or a bad script.
    bool SetMode(const QString& mode, QString* error = nullptr);
    bool SetFaults(const QString& script, QString* error = nullptr);
    void SetTranscript(const QString& path) { m_transcriptPath = path; }

    // A pseudo-terminal pair; the slave's path is where the link connects.
    bool StartPty(QString* error = nullptr);
    QString SlavePath() const { return m_slavePath; }
    // TCP on 127.0.0.1 (port 0: one the system chooses).
    bool StartTcp(quint16 port, QString* error = nullptr);
    quint16 TcpPort() const { return m_tcpPort; }
    void Stop();

    // Request frames received so far.
    int Frames() const { return m_frames.load(); }
    // Ends a power cut now (any thread).
    void EndPowerCut();
    // Whether a power cut has struck and the device is not back yet.
    bool PowerCut() const;
    // The maker's model of the mode, null for "echo".
    CDeviceModel* Model() const { return m_model.get(); }

protected:
    // The echo device's reply payload (no model): status '0' and the request payload.
    virtual QByteArray Answer(const QByteArray& payload);

private:
    bool StartThread(QString* error);
    void Run();
    void Serve(int fd); // one connection until it closes or Stop
    bool HandleFrame(int fd, const QByteArray& payload, bool checksumOk);
    bool Send(int fd, const QByteArray& bytes);
    void DropLine(int fd);
    void Transcribe(const char* direction, const QByteArray& bytes, const QByteArray& payload);
    bool Wait(int ms); // false when stopping; the device's own pause
    bool Stall(int ms); // false when stopping; a pause of the thread, the device still busy
    // Whether a frame or a connection is on its way to the device, unanswered and not held
    // back on purpose (the links of this process wait for it: CDeviceLink::SetPeerBusy).
    bool Busy();
    static bool AnyBusy();

    QString m_mode = QStringLiteral("echo");
    std::unique_ptr<CDeviceModel> m_model;
    std::set<int> m_nak, m_badsum, m_partial, m_noreply, m_hangup, m_hangupAfter, m_lost, m_paperOut;
    std::map<int, int> m_lateMs; // frame -> how late its ACK comes
    std::map<int, int> m_powerCutMs; // frame -> how long the power stays off
    std::map<int, int> m_stallMs; // frame -> how late the thread takes it up
    // Off until this steady-clock time (ms); a power-back not yet applied to the model.
    std::atomic<long long> m_offUntil{0};
    std::atomic<bool> m_powerBackPending{false};
    // True while the power is off; applies the power-back once it is over.
    bool PowerOff();
    int m_silentFrom = 0;
    int m_slowMs = 0;
    QString m_transcriptPath;
    class QFile* m_pTranscript = nullptr;
    std::mutex m_transcriptMutex;

    int m_master = -1;
    int m_slave = -1;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    QString m_slavePath;
    quint16 m_tcpPort = 0;
    std::atomic<int> m_frames{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_handling{false}; // bytes read and not yet answered
    std::atomic<bool> m_pausing{false};  // in Wait
    std::atomic<int> m_servingFd{-1};    // the TCP connection served
    std::mutex m_fdMutex;                // the descriptors Busy reads, against their closing
    std::thread m_thread;
};
