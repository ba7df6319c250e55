#pragma once
// The channel between corvaBizPrint's automation server and its clients: a local socket of
// the user ("corvaBizPrint" in his private runtime folder, which only he may enter, the
// socket itself readable and writable by him only), whose peer must run as the same user on
// both ends. Messages are frames (length, then the bytes) of a QDataStream: a kind, then its
// fields.
//
// A client calls the document's members by dispatch id (kCall) and gets one answer each
// (kReply: success, value, source and description of an error, a number). While the server lays a
// report out it asks the client for the data (kOpenSet, kFetch, kCloseSet, kEndLayout); the
// client runs each statement on its own connection and answers with typed rows (kSetOpened,
// kRows, kSetError).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class CDBField;
class QDataStream;
class QLocalSocket;

namespace DorvoPrintProtocol {

// The members of "DorvoPrint.Document", by dispatch id.
enum DispId : int {
    kVisible = 1,
    kSetParam = 2,
    kCreateReport = 3,
    kFinalize = 4,
    kSetWatermark = 5,
    kSetReportTitle = 6,
    kPageCount = 7, // the pages of the last layout (read-only)
};

enum Kind : quint8 {
    kCall = 1,       // call id, dispatch id, property put flag, arguments (texts), value (bool)
    kReply = 2,      // call id, success, value (bool), source, description, number (qint32)
    kOpenSet = 10,   // set id, connection text, statement, bound values
    kFetch = 11,     // set id
    kCloseSet = 12,  // set id
    kEndLayout = 13, // -
    kSetOpened = 20, // set id, column names, rows, end reached
    kRows = 21,      // set id, rows, end reached
    kSetError = 22,  // set id, error text
};

// Rows a data answer carries at most.
constexpr int kRowsPerBatch = 256;
// The server waits this long for data, the client's launcher this long for the server.
constexpr int kDataTimeoutMs = 30000;
constexpr int kStartTimeoutMs = 10000;

// The folder of the socket, the user's private runtime folder (CPrivateFolder::Runtime):
// "$XDG_RUNTIME_DIR/corvaBiz", or "corvaBiz/run" in his cache folder without a runtime folder of
// his own. Empty, with the reason in `error`, when it cannot be made or is not his own and private.
QString SocketFolder(QString* error = nullptr);
// The socket's full path ("corvaBizPrint" in SocketFolder).
QString SocketPath(QString* error = nullptr);
// True when the process at the other end of the connected socket runs as this user.
bool PeerIsSameUser(const QLocalSocket& socket);

// A field's kind and value, as the rows carry them (texts of NUMERIC columns exact).
void WriteField(QDataStream& out, const CDBField& field);
void ReadField(QDataStream& in, CDBField& field);

} // namespace DorvoPrintProtocol

// One end of a connection: frames out and in.
class CDorvoPrintChannel {
public:
    explicit CDorvoPrintChannel(QLocalSocket* socket);

    QLocalSocket* Socket() const { return m_socket; }
    void Send(const QByteArray& message);
    // A whole message already received, taken from the buffer; false when none is complete.
    bool Take(QByteArray& message);
    // The next message, reading the socket (no event loop) for at most `msecs` (negative: as
    // long as the connection lives). False at the time-out or when the connection ended.
    bool Wait(QByteArray& message, int msecs);
    bool IsConnected() const;

private:
    void ReadAvailable();
    QLocalSocket* m_socket;
    QByteArray m_buffer;
};
