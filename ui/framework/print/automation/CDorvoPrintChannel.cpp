/*
 * Carries whole messages between the two ends of a local socket and turns database fields into
 * typed bytes and back. Send puts a four-byte length in front of each message; at the other end
 * the bytes gather in one buffer, Take cuts a message from it once it is complete, and Wait
 * repeats Take, blocking on the socket between tries. The two field functions are a pair: the kind
 * byte tells the reader which value follows, so both switches must keep the same kinds, widths and
 * order.
 */
#include "framework/print/automation/CDorvoPrintChannel.h"

#include "dblib/CDBField.h"
#include "platform/COleDateTime.h"
#include "platform/CPrivateFolder.h"
#include "platform/LocalPeer.h"
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>

namespace DorvoPrintProtocol {

QString SocketFolder(QString* error) { return CPrivateFolder::Runtime(error); }

QString SocketPath(QString* error) {
    const QString folder = SocketFolder(error);
    // An empty folder must stay an empty path: joined to the name it would give a relative path
    // outside the private folder.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("corvaBizPrint"));
}

bool PeerIsSameUser(const QLocalSocket& socket) {
    return LocalPeer::IsSameUser(socket.socketDescriptor());
}

void WriteField(QDataStream& out, const CDBField& field) {
    // A null field is its kind byte alone, so the column's type does not reach the reader.
    const quint8 kind = field.IsNull() ? quint8(DBVT_NULL) : quint8(field.m_dwType);
    out << kind;
    switch (kind) {
    case DBVT_BOOL:
        out << field.m_boolVal;
        break;
    case DBVT_UCHAR:
        out << quint8(field.m_chVal);
        break;
    case DBVT_SHORT:
        out << qint16(field.m_iVal);
        break;
    case DBVT_LONG:
        // `long` differs in width between platforms; the fixed-width type keeps the stream the
        // same on all of them.
        out << qint32(field.m_lVal);
        break;
    case DBVT_SINGLE:
        out << field.m_fltVal;
        break;
    case DBVT_DOUBLE:
        out << field.m_dblVal;
        break;
    case DBVT_DATE: {
        const TIMESTAMP_STRUCT& t = *field.m_pdate;
        out << qint16(t.year) << quint16(t.month) << quint16(t.day) << quint16(t.hour) << quint16(t.minute)
            << quint16(t.second) << quint32(t.fraction);
        break;
    }
    case DBVT_STRING:
        out << *field.m_pstring;
        break;
    case DBVT_BINARY:
        out << field.AsString().toUtf8();
        break;
    // A kind without a case sends no value, and ReadField, which has no case for it either, yields
    // null; the next field still starts at the right byte.
    default:
        break;
    }
}

void ReadField(QDataStream& in, CDBField& field) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case DBVT_BOOL: {
        bool value = false;
        in >> value;
        field.Set(value);
        break;
    }
    case DBVT_UCHAR: {
        quint8 value = 0;
        in >> value;
        field = static_cast<unsigned char>(value);
        break;
    }
    case DBVT_SHORT: {
        qint16 value = 0;
        in >> value;
        field.Set(static_cast<short>(value));
        break;
    }
    case DBVT_LONG: {
        qint32 value = 0;
        in >> value;
        field.Set(static_cast<long>(value));
        break;
    }
    case DBVT_SINGLE: {
        float value = 0;
        in >> value;
        field.Set(value);
        break;
    }
    case DBVT_DOUBLE: {
        double value = 0;
        in >> value;
        field.Set(value);
        break;
    }
    case DBVT_DATE: {
        qint16 year = 0;
        quint16 month = 0, day = 0, hour = 0, minute = 0, second = 0;
        quint32 fraction = 0;
        in >> year >> month >> day >> hour >> minute >> second >> fraction;
        field.Set(COleDateTime(year, month, day, hour, minute, second));
        break;
    }
    case DBVT_STRING: {
        QString value;
        in >> value;
        field = value;
        break;
    }
    case DBVT_BINARY: {
        QByteArray value;
        in >> value;
        field = QString::fromUtf8(value);
        break;
    }
    default:
        field.Reset();
        field.SetNull(true);
        break;
    }
}

} // namespace DorvoPrintProtocol

// The socket is borrowed and must outlive the channel.
CDorvoPrintChannel::CDorvoPrintChannel(QLocalSocket* socket) : m_socket(socket) {}

bool CDorvoPrintChannel::IsConnected() const {
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

void CDorvoPrintChannel::Send(const QByteArray& message) {
    if (!IsConnected())
        return;
    QByteArray frame(4, Qt::Uninitialized);
    // Big-endian: a message of 300 bytes is preceded by 00 00 01 2C.
    qToBigEndian<quint32>(static_cast<quint32>(message.size()), frame.data());
    frame += message;
    m_socket->write(frame);
    m_socket->flush();
}

void CDorvoPrintChannel::ReadAvailable() {
    if (m_socket && m_socket->bytesAvailable() > 0)
        m_buffer += m_socket->readAll();
}

bool CDorvoPrintChannel::Take(QByteArray& message) {
    ReadAvailable();
    if (m_buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // Added in 64 bits, so that a large length cannot wrap. With a length of 10 and 12 bytes
    // buffered, 14 are needed: nothing is taken and the bytes stay for the next call.
    if (static_cast<quint64>(m_buffer.size()) < 4ull + length)
        return false;
    message = m_buffer.mid(4, static_cast<qsizetype>(length));
    m_buffer.remove(0, 4 + static_cast<qsizetype>(length));
    return true;
}

bool CDorvoPrintChannel::Wait(QByteArray& message, int msecs) {
    QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    // Take comes before the connection test, so a message received before the peer closed is still
    // delivered.
    while (!Take(message)) {
        if (!IsConnected())
            return false;
        if (deadline.hasExpired())
            return false;
        // Waits in slices of at most a second: 2500 ms without data become about 1000, 1000 and
        // 500. The floor of 1 ms covers a deadline reached just after the test above.
        const qint64 left = deadline.isForever() ? 1000 : qMin<qint64>(deadline.remainingTime(), 1000);
        m_socket->flush();
        m_socket->waitForReadyRead(static_cast<int>(qMax<qint64>(left, 1)));
    }
    return true;
}
