#pragma once
// A fiscal device that is not there: it answers the device link's framing (CDeviceLink) on
// a pseudo-terminal pair (the link opens the slave's path) or on TCP bound to 127.0.0.1,
// in a thread of its own, so that a test or the program devsim runs it in-process.
//
// Every frame both ways goes to the transcript: direction, hex, the decoded payload.
// Modes: "echo" answers every frame with status 0 and its payload; a driver's mode answers as
// its maker's device (Answer, or the mode's entry in the table of CDeviceSimulator.cpp:
// "rch", the RCH G2000 and Mizar control channel, CRchSimModel). Faults, a script of comma-separated items, N counting the
// request frames received from 1 (resends included):
//   paper-out@N  the reply to frame N is the error status '1' "CARTA ESAURITA"; a device's
//                mode answers as its device from frame N on (rch: "1114")
//   silent@N     no answer at all from frame N on
//   nak@N, nak@N-M  NAK to frame N (to N..M)
//   badsum@N     the reply to frame N has a wrong checksum
//   partial@N    ACK, then the reply begun and never ended
//   noreply@N    ACK, then no reply
//   hangup@N     ACK, half the reply, then the line is dropped
//   slow=MS      each reply waits MS milliseconds after the ACK
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

class CDeviceSimulator {
public:
    CDeviceSimulator();
    virtual ~CDeviceSimulator();
    CDeviceSimulator(const CDeviceSimulator&) = delete;
    CDeviceSimulator& operator=(const CDeviceSimulator&) = delete;

    // Before Start. False with a message for an unknown mode or a bad script.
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

protected:
    // The reply payload (status character first) to a request payload.
    virtual QByteArray Answer(const QByteArray& payload);

private:
    bool StartThread(QString* error);
    void Run();
    void Serve(int fd); // one connection until it closes or Stop
    bool HandleFrame(int fd, const QByteArray& payload, bool checksumOk);
    bool Send(int fd, const QByteArray& bytes);
    void Transcribe(const char* direction, const QByteArray& bytes, const QByteArray& payload);
    bool Wait(int ms); // false when stopping

    QString m_mode = QStringLiteral("echo");
    QByteArray (*m_modeAnswer)(const QByteArray& payload, bool paperOut) = nullptr;
    std::set<int> m_nak, m_badsum, m_partial, m_noreply, m_hangup, m_paperOut;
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
    std::thread m_thread;
};
