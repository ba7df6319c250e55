#pragma once
// The link between a driver and its device: a serial line (or a pseudo-terminal standing in
// for one) or a TCP connection to a network register. Every driver talks through it.
//
// Where a workstation's device is (Target):
// - port below 1: file mode (the driver writes its output file; no link);
// - a parameter item "tcp=HOST:PORT": a network register at HOST:PORT;
// - port 1 to 11: the device path of the machine setting "COM<n>" under
//   SOFTWARE\Helmark\Dispositivi (HKEY_LOCAL_MACHINE), by default /dev/ttyS<n-1>.
//
// Framing, for the makers whose own framing is left open:
//   request and reply:  STX (02) payload ETX (03) and two upper-case hex digits of the sum of
//                       the payload bytes modulo 256;
//   after each request: the device answers ACK (06) or NAK (15), then one reply frame;
//   reply payload:      a status character, '0' when done, else the device's error, and
//                       the device's data or error text.
// A request is sent again after a NAK, at most three times. The ACK is awaited 1 s; the
// reply as long as the caller says (120 s for closures and reports), else the links' reply
// time-out (ReplyTimeoutMs: 10 s unless set otherwise). The
// outcomes are kept apart: no answer, refused (NAK four times), ACK without reply, reply
// begun and not ended, wrong checksum, device error, connection lost. Payloads are text in
// Windows-1252 (euro 0x80), converted here only; STX and ETX cannot be in a payload.
//
// An answer is only ever paired with its own request. After an exchange that failed on the
// line (no ACK, ACK without reply, a reply cut or garbled) the device may still answer it
// late; before the next request the link drains the line until it has been quiet for
// ResyncQuietMs (at most ResyncLimitMs), so that the late answer is never taken for the next
// request's. A connection that the device dropped is the link's own failure (eHangup): a
// write to it raises no signal in the process.
//
// Every frame and answer byte both ways goes to the byte log, appended, one line each:
// time, direction ("TX" to the device, "RX" from it), the bytes in hex.
#include <QByteArray>
#include <QString>

class CDeviceLink {
public:
    enum EOutcome {
        eOk,
        eNotOpen,      // the link is not open
        eBadPayload,   // the payload holds STX or ETX
        eWriteFailed,  // the request could not be written
        eNoAnswer,     // neither ACK nor NAK within the time-out
        eRefused,      // NAK to the request and to its three resends
        eAckNoReply,   // ACK, then no reply within the time-out
        ePartialReply, // the reply began and did not end within the time-out
        eBadChecksum,  // the reply's checksum is wrong
        eDeviceError,  // the device answered with an error status
        eHangup,       // the connection was closed
    };

    struct CReply {
        EOutcome outcome = eNotOpen;
        char status = 0;   // the reply's status character, 0 without reply
        QString text;      // the reply's data (or the device's error text)
        int sends = 0;     // how many times the request was sent
        bool Ok() const { return outcome == eOk; }
    };

    struct CTarget {
        enum EKind { eNone, eFile, eDevice, eTcp };
        EKind kind = eNone;
        QString path; // eDevice
        QString host; // eTcp
        quint16 port = 0;
        int baud = 9600; // eDevice: the line speed, from a parameter item "baud=N"
    };

    static constexpr int AckTimeoutMs = 1000;
    static constexpr int DefaultReplyTimeoutMs = 10000;
    // A reply time-out that names none: the links' reply time-out (ReplyTimeoutMs) is awaited.
    static constexpr int LinkReplyTimeout = -1;
    static constexpr int LongReplyTimeoutMs = 120000;
    static constexpr int MaxResends = 3;
    static constexpr int ResyncQuietMs = AckTimeoutMs;
    static constexpr int ResyncLimitMs = DefaultReplyTimeoutMs;
    static constexpr char STX = 0x02;
    static constexpr char ETX = 0x03;
    static constexpr char ACK = 0x06;
    static constexpr char NAK = 0x15;

    // Where the device of a workstation is, from its port and parameters.
    static CTarget Target(int port, const QString& parametri);
    // The framed bytes of a payload.
    static QByteArray Frame(const QByteArray& payload);
    // The two hex digits of a payload's checksum.
    static QByteArray Checksum(const QByteArray& payload);
    // The Italian text of an outcome.
    static QString OutcomeText(EOutcome outcome);

    // `logPath`: the byte log (appended); empty for none.
    explicit CDeviceLink(const QString& logPath);
    ~CDeviceLink();
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    // Opens the link to the target (eDevice or eTcp); false with an Italian error text.
    bool Open(const CTarget& target, QString* error);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // How long every link of the process awaits a reply whose caller names no time-out:
    // DefaultReplyTimeoutMs unless set; a value below 1 sets DefaultReplyTimeoutMs again.
    // (The tests of a device that falls silent shorten it.)
    static int ReplyTimeoutMs();
    static void SetReplyTimeoutMs(int ms);

    // A device simulated by a thread of this process (the tests' simulators) tells whether it
    // has yet to take up what the link sent it. While it has, a time-out of the link is not
    // counted as the device's silence: on a loaded machine its thread may be run late, and
    // the link waits for it. A device's own silence (a power cut, a late answer, a lost frame)
    // is timed as on a real line. The program sets none: its time-outs are the device's alone.
    using PeerBusy = bool (*)();
    static void SetPeerBusy(PeerBusy busy);

    // One request and its reply; text converted to and from Windows-1252. `replyTimeoutMs`
    // LinkReplyTimeout: ReplyTimeoutMs().
    CReply Exchange(const QString& payload, int replyTimeoutMs = LinkReplyTimeout);
    CReply ExchangeBytes(const QByteArray& payload, int replyTimeoutMs = LinkReplyTimeout);
    // A further reply frame of the same request, for devices that answer one request with
    // several frames (a file sent one line a frame); its outcome as Exchange's.
    CReply ReadFurtherReply(int replyTimeoutMs = LinkReplyTimeout);

private:
    enum EReadResult { eByte, eTimeout, eClosed };
    EReadResult ReadByte(char& byte, qint64 deadline);
    // eOk, eHangup (the other end is gone) or eWriteFailed.
    EOutcome WriteAll(const QByteArray& bytes);
    // What the line holds before a request: eClean nothing known, eStale what an earlier
    // user of the line may have left (taken at once), eUnsynced the answer of a failed
    // exchange may still come (drained until the line is quiet).
    enum ELine { eClean, eStale, eUnsynced };
    // Empties the line by its state; false when the connection is found closed.
    bool Resync();
    void MarkAfter(const CReply& reply);
    CReply Transact(const QByteArray& payload, int replyTimeoutMs);
    void ReadReply(CReply& reply, qint64 deadline);
    // Lines are gathered during an exchange and written at its end (and at Close).
    void LogBytes(const char* direction, const QByteArray& bytes);
    void FlushLog();

    int m_fd = -1;
    QByteArray m_pending; // read and not yet used
    int m_pendingPos = 0;
    QString m_logPath;
    class QFile* m_pLog = nullptr;
    QByteArray m_logBuffer;
    QByteArray m_logStamp;
    long long m_logSecond = -1;
    bool m_bSocket = false; // a TCP connection (sent without SIGPIPE)
    ELine m_line = eStale;
};
