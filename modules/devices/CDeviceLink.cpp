/*
 * Exchanges framed requests and replies with a device over a serial line or a TCP socket. Target
 * turns a port number and its parameters into a destination, and Open turns that into a
 * non-blocking descriptor. An exchange then clears old input, sends the frame, waits for ACK and
 * reads the reply. The methods share the descriptor, the bytes read ahead in m_pending and the
 * state in m_line, which tells the next exchange how much old input to discard. Traffic is
 * gathered in memory and written to the log once the exchange is over.
 */
#include "devices/CDeviceLink.h"
#include "platform/CCp1252.h"
#include "platform/CRegistry.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Milliseconds since the first call, from a monotonic clock, so setting the system time neither
// shortens nor stretches a deadline. The values have meaning only when compared with each other.
qint64 now() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

speed_t speedOf(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    // 9600 itself and rates without a case of their own end here: baud=14400 gives 9600.
    default: return B9600;
    }
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Shared by all links of the process and atomic, so one thread may change them while another is in
// an exchange.
std::atomic<int> g_replyTimeoutMs{CDeviceLink::DefaultReplyTimeoutMs};
std::atomic<CDeviceLink::PeerBusy> g_peerBusy{nullptr};

// The time-out a caller named, or the links' own.
int replyTimeout(int replyTimeoutMs) {
    // Only a negative value asks for the shared time-out. Zero is a real value and accepts just
    // what has already arrived.
    return replyTimeoutMs < 0 ? CDeviceLink::ReplyTimeoutMs() : replyTimeoutMs;
}

} // namespace

// Works out the destination in order of precedence: a port below 1 means the file port whatever
// the parameters say, then a tcp= item wins over the port number, and last come the serial ports 1
// to 11. Where none applies, the target is returned without a kind having been set.
CDeviceLink::CTarget CDeviceLink::Target(int port, const QString& parametri) {
    CTarget target;
    if (port < 1) {
        target.kind = CTarget::eFile;
        return target;
    }
    // A run of separators counts as one, so "baud=19200; tcp=cassa:9100" gives two items.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    for (const QString& item : parametri.split(separators, Qt::SkipEmptyParts)) {
        if (item.startsWith(QLatin1String("baud="), Qt::CaseInsensitive)) {
            bool ok = false;
            const int baud = item.mid(5).toInt(&ok);
            if (ok && baud > 0)
                target.baud = baud;
            continue;
        }
        if (!item.startsWith(QLatin1String("tcp="), Qt::CaseInsensitive))
            continue;
        const QString address = item.mid(4);
        // Splits at the last colon: "cassa:9100" gives host "cassa" and port 9100. The colon must
        // not come first, since the host would then be empty.
        const int colon = address.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint number = colon > 0 ? address.mid(colon + 1).toUInt(&ok) : 0;
        // The range is checked before the cast to 16 bits, which would turn 70000 into 4464.
        if (!ok || number < 1 || number > 65535)
            return target; // a malformed address names no device
        target.kind = CTarget::eTcp;
        target.host = address.left(colon);
        target.port = quint16(number);
        return target;
    }
    // Checked only after the parameters, so a tcp= item also works with a port number above 11.
    if (port > 11)
        return target;
    const QString name = QStringLiteral("COM%1").arg(port);
    QString path;
    // A path configured under the COM name comes first. When it is missing or blank, COM3 becomes
    // /dev/ttyS2, as the device names count from 0.
    if (!CRegistry::ReadString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), name, path) ||
        path.trimmed().isEmpty())
        path = QStringLiteral("/dev/ttyS%1").arg(port - 1);
    target.kind = CTarget::eDevice;
    target.path = path.trimmed();
    return target;
}

// The byte sum modulo 256 as two upper-case hex digits. "AB" is 0x41 + 0x42 = 0x83, giving "83"; a
// sum of 5 is padded to "05".
QByteArray CDeviceLink::Checksum(const QByteArray& payload) {
    unsigned sum = 0;
    // The cast matters for bytes from 0x80 up, which would be added as negative numbers where char
    // is signed.
    for (char c : payload)
        sum += static_cast<unsigned char>(c);
    return QByteArray::number(sum % 256, 16).rightJustified(2, '0').toUpper();
}

QByteArray CDeviceLink::Frame(const QByteArray& payload) {
    QByteArray frame;
    // Four bytes go round the payload: STX, ETX and two checksum digits. The checksum covers the
    // payload only, not STX or ETX.
    frame.reserve(payload.size() + 4);
    frame += STX;
    frame += payload;
    frame += ETX;
    frame += Checksum(payload);
    return frame;
}

QString CDeviceLink::OutcomeText(EOutcome outcome) {
    switch (outcome) {
    case eOk: return QStringLiteral("Operazione eseguita");
    case eNotOpen: return QStringLiteral("Comunicazione con il dispositivo non aperta");
    case eBadPayload: return QStringLiteral("Comando non valido (contiene caratteri di controllo STX o ETX)");
    case eWriteFailed: return QStringLiteral("Impossibile inviare il comando al dispositivo");
    case eNoAnswer: return QStringLiteral("Il dispositivo non risponde");
    // The text speaks of three repeats, while Transact counts with MaxResends, so the two have to
    // change together.
    case eRefused: return QStringLiteral("Il dispositivo ha rifiutato il comando (NAK dopo tre ripetizioni)");
    case eAckNoReply: return QStringLiteral("Il dispositivo ha accettato il comando ma non ha inviato la risposta");
    case ePartialReply: return QStringLiteral("Risposta del dispositivo incompleta");
    case eBadChecksum: return QStringLiteral("Risposta del dispositivo con checksum errato");
    case eDeviceError: return QStringLiteral("Il dispositivo ha segnalato un errore");
    case eHangup: return QStringLiteral("Comunicazione con il dispositivo interrotta");
    }
    return {};
}

CDeviceLink::CDeviceLink(const QString& logPath) : m_logPath(logPath) {}

CDeviceLink::~CDeviceLink() {
    Close();
    delete m_pLog;
}

// Closes any earlier connection, then opens the target and resets the reading state. On failure it
// returns false with no descriptor left open, and fills in the error text if the caller asked for
// it.
bool CDeviceLink::Open(const CTarget& target, QString* error) {
    Close();
    m_bSocket = false;
    // Also closes a descriptor that is already open, so a log that cannot be opened leaves the
    // link closed as well.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    };
    if (target.kind == CTarget::eDevice) {
        const QByteArray path = QFile::encodeName(target.path);
        // Non-blocking, because the read and write loops count on EAGAIN to get back to their
        // deadlines. O_NOCTTY keeps the line from becoming the controlling terminal of the
        // process.
        m_fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            return fail(QStringLiteral("Impossibile aprire il dispositivo %1: %2").arg(target.path, systemError(errno)));
        // Line settings exist only for a terminal; a path of another kind is used as it is.
        if (::isatty(m_fd)) {
            termios tio{};
            if (::tcgetattr(m_fd, &tio) == 0) {
                ::cfmakeraw(&tio);
                ::cfsetspeed(&tio, speedOf(target.baud));
                // cfmakeraw sets eight bits without parity but leaves the stop bits alone, so they
                // are set here. CLOCAL ignores the modem control lines and CREAD enables the
                // receiver.
                tio.c_cflag &= ~tcflag_t(CSTOPB); // 8N1
                tio.c_cflag |= CLOCAL | CREAD;
                ::tcsetattr(m_fd, TCSANOW, &tio);
            }
        }
    } else if (target.kind == CTarget::eTcp) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const QByteArray host = target.host.toUtf8();
        const QByteArray service = QByteArray::number(target.port);
        if (::getaddrinfo(host.constData(), service.constData(), &hints, &list) != 0 || !list)
            return fail(QStringLiteral("Indirizzo del dispositivo non valido: %1").arg(target.host));
        QString lastError;
        // Tries the addresses in turn until one connects. Each gets up to 3 seconds, so a name
        // with three silent addresses can take about 9. The error reported at the end is the last
        // one recorded.
        for (addrinfo* a = list; a && m_fd < 0; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0)
                continue;
            int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
            if (rc < 0 && errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                rc = ::poll(&p, 1, 3000) == 1 ? 0 : -1;
                // A writable socket only means that the attempt has finished, not that it worked,
                // so SO_ERROR is read for the result. No event within the wait counts as
                // ETIMEDOUT.
                int soError = rc == 0 ? 0 : ETIMEDOUT;
                socklen_t len = sizeof soError;
                if (rc == 0)
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
                if (soError) {
                    // Put into errno so that the code below reports immediate and delayed failures
                    // in the same way.
                    errno = soError;
                    rc = -1;
                }
            }
            if (rc < 0) {
                // The text is taken before close, which may overwrite errno.
                lastError = systemError(errno);
                ::close(fd);
                continue;
            }
            // Sends small frames at once; otherwise the system may hold them back to join them
            // with later data.
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            m_fd = fd;
            // Makes WriteAll use send, whose MSG_NOSIGNAL has no counterpart in write.
            m_bSocket = true;
        }
        ::freeaddrinfo(list);
        if (m_fd < 0)
            return fail(QStringLiteral("Impossibile collegarsi al dispositivo %1:%2: %3")
                            .arg(target.host)
                            .arg(target.port)
                            .arg(lastError));
    } else if (target.kind == CTarget::eFile) {
        return fail(QStringLiteral("La porta FILE non usa la comunicazione con il dispositivo"));
    } else {
        return fail(QStringLiteral("Porta del dispositivo non valida"));
    }
    m_pending.clear();
    m_pendingPos = 0;
    // Whatever the device sent before the first request is discarded by that request's Resync.
    m_line = eStale;
    if (!m_logPath.isEmpty() && !m_pLog) {
        m_pLog = new QFile(m_logPath);
        if (!m_pLog->open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(QStringLiteral("Impossibile aprire il registro delle comunicazioni %1: %2")
                            .arg(m_logPath, m_pLog->errorString()));
    }
    return true;
}

// May be called repeatedly. The buffered lines are flushed first, as they need the log file still
// open; the pointer is then cleared so that the next Open creates the log again and appends to it.
void CDeviceLink::Close() {
    FlushLog();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_pLog)
        m_pLog->close();
    delete m_pLog;
    m_pLog = nullptr;
}

// Adds a line with time, direction and bytes in hex to the buffer, for example "AB" as "41 42".
// Nothing reaches the file until FlushLog, which keeps disk writes out of the timed part of an
// exchange.
void CDeviceLink::LogBytes(const char* direction, const QByteArray& bytes) {
    if (!m_pLog || !m_pLog->isOpen())
        return;
    // The time of day, the local time worked out once a second.
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The formatted date and time are kept until the second changes; only the milliseconds are
    // worked out for each line.
    if (ts.tv_sec != m_logSecond) {
        m_logSecond = ts.tv_sec;
        tm local{};
        ::localtime_r(&ts.tv_sec, &local);
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        m_logStamp = stamp;
    }
    char millis[24];
    std::snprintf(millis, sizeof millis, ".%03ld ", long(ts.tv_nsec / 1000000));
    m_logBuffer += m_logStamp;
    m_logBuffer += millis;
    m_logBuffer += direction;
    m_logBuffer += ' ';
    m_logBuffer += bytes.toHex(' ').toUpper();
    m_logBuffer += "\r\n";
}

void CDeviceLink::FlushLog() {
    if (m_logBuffer.isEmpty() || !m_pLog)
        return;
    m_pLog->write(m_logBuffer);
    m_pLog->flush();
    m_logBuffer.clear();
}

// Writes the whole frame or reports why not. A write may take only part of the bytes, so the loop
// goes on from where it stopped, and a single deadline covers the full frame.
CDeviceLink::EOutcome CDeviceLink::WriteAll(const QByteArray& bytes) {
    qsizetype done = 0;
    const qint64 deadline = now() + AckTimeoutMs;
    while (done < bytes.size()) {
        const char* from = bytes.constData() + done;
        const size_t length = size_t(bytes.size() - done);
        // A socket whose other end is gone fails the write; it must not end the process.
        const ssize_t n = m_bSocket ? ::send(m_fd, from, length, MSG_NOSIGNAL) : ::write(m_fd, from, length);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The output buffer is full: wait until there is room, but no longer than what is left of
        // the deadline.
        if (n < 0 && errno == EAGAIN) {
            const qint64 left = deadline - now();
            pollfd p{m_fd, POLLOUT, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
                return eWriteFailed;
            continue;
        }
        if (n < 0 && (errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN || errno == EIO))
            return eHangup;
        return eWriteFailed;
    }
    return eOk;
}

// Gives the next byte, first from m_pending and then from the line. One read may bring in more
// than is asked for, and the rest stays in m_pending for later calls, even across ReadReply and
// ReadFurtherReply.
CDeviceLink::EReadResult CDeviceLink::ReadByte(char& byte, qint64 deadline) {
    for (;;) {
        if (m_pendingPos < m_pending.size()) {
            byte = m_pending.at(m_pendingPos++);
            return eByte;
        }
        m_pending.clear();
        m_pendingPos = 0;
        // Wait for the line first: the answer is rarely there already.
        const qint64 left = deadline - now();
        pollfd p{m_fd, POLLIN, 0};
        // A deadline already past becomes a wait of 0, so bytes that have arrived are still taken
        // before a time-out is reported.
        const int rc = ::poll(&p, 1, int(std::max<qint64>(left, 0)));
        if (rc == 0) {
            // The time is up, unless a simulated device has not yet taken up the request.
            if (const PeerBusy busy = g_peerBusy.load(); busy && busy()) {
                ::poll(&p, 1, 5);
                continue;
            }
            return eTimeout;
        }
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            return eClosed;
        }
        char buffer[512];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_pending.append(buffer, n);
            continue;
        }
        if (n == 0)
            return eClosed;
        // No data after all: wait again with the same deadline, which is not extended.
        if (errno == EINTR || errno == EAGAIN)
            continue;
        return eClosed; // EIO: the other end of the line has gone
    }
}

// Discards old input before a new request, so that a late ACK or reply is not taken for the new
// answer. Returns false when the other end has gone. On a clean line it returns at once and
// touches nothing.
bool CDeviceLink::Resync() {
    const ELine line = m_line;
    m_line = eClean;
    if (line == eClean)
        return true;
    // Bytes already read ahead are as old as those still on the line, so they are dropped too, but
    // kept for the log.
    QByteArray stale = m_pending.mid(m_pendingPos);
    m_pending.clear();
    m_pendingPos = 0;
    // eStale: what is there now. eUnsynced: until the device has said nothing for a while
    // (a late ACK and the reply after it), within a limit for a device that never stops.
    const qint64 limit = now() + (line == eUnsynced ? ResyncLimitMs : 0);
    // For eStale both times are already past, so the loop ends at the first read that finds
    // nothing. For eUnsynced each arrival restarts the quiet period, while the limit stays fixed.
    qint64 quietUntil = line == eUnsynced ? now() + ResyncQuietMs : 0;
    bool open = true;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            stale.append(buffer, n);
            if (line == eUnsynced)
                quietUntil = now() + ResyncQuietMs;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            open = false; // the other end has gone
            break;
        }
        const qint64 wait = std::min(quietUntil, limit) - now();
        if (wait <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(wait)) < 0 && errno != EINTR) {
            open = false;
            break;
        }
    }
    if (!stale.isEmpty())
        LogBytes("RX", stale);
    return open;
}

// Decides how the next Resync treats the line. A complete reply, even one reporting an error,
// leaves it clean. After a time-out, a damaged reply or a failed write the device may still be
// sending, so the line needs a quiet period. After a refusal or hang-up it is enough to drop what
// is already there.
void CDeviceLink::MarkAfter(const CReply& reply) {
    switch (reply.outcome) {
    case eOk:
    case eDeviceError:
        m_line = eClean;
        break;
    case eNotOpen:
    case eBadPayload:
        break; // nothing was sent
    case eNoAnswer:
    case eAckNoReply:
    case ePartialReply:
    case eBadChecksum:
    case eWriteFailed:
        m_line = eUnsynced;
        break;
    case eRefused:
    case eHangup:
        m_line = eStale;
        break;
    }
}

int CDeviceLink::ReplyTimeoutMs() {
    return g_replyTimeoutMs.load();
}

void CDeviceLink::SetReplyTimeoutMs(int ms) {
    // Zero or a negative value restores the default.
    g_replyTimeoutMs.store(ms > 0 ? ms : DefaultReplyTimeoutMs);
}

void CDeviceLink::SetPeerBusy(PeerBusy busy) {
    g_peerBusy.store(busy);
}

CDeviceLink::CReply CDeviceLink::Exchange(const QString& payload, int replyTimeoutMs) {
    // The checksum is taken over these encoded bytes, not over the QString: a euro sign counts as
    // the single byte 0x80.
    CReply reply = ExchangeBytes(CCp1252::Encode(payload), replyTimeoutMs);
    return reply;
}

CDeviceLink::CReply CDeviceLink::ExchangeBytes(const QByteArray& payload, int replyTimeoutMs) {
    CReply reply = Transact(payload, replyTimeoutMs);
    // What is left of a failed exchange is not taken for the next one's answer.
    MarkAfter(reply);
    FlushLog();
    return reply;
}

// Runs one request up to its reply. Only a NAK leads to another send; silence, a hang-up or a
// failed write ends the exchange at once. The caller, ExchangeBytes, records the line state and
// flushes the log on every path.
CDeviceLink::CReply CDeviceLink::Transact(const QByteArray& payload, int replyTimeoutMs) {
    CReply reply;
    if (m_fd < 0)
        return reply;
    // An STX or ETX inside the payload would break the framing, so it is refused before anything
    // is sent.
    if (payload.contains(STX) || payload.contains(ETX)) {
        reply.outcome = eBadPayload;
        return reply;
    }
    const QByteArray frame = Frame(payload);
    if (!Resync()) {
        reply.outcome = eHangup;
        return reply;
    }
    // The request, until the device takes it.
    bool accepted = false;
    while (!accepted) {
        // Tested before sending, so counting from zero the frame goes out once and then at most
        // MaxResends more times.
        if (reply.sends > MaxResends) {
            reply.outcome = eRefused;
            return reply;
        }
        ++reply.sends;
        LogBytes("TX", frame);
        if (const EOutcome written = WriteAll(frame); written != eOk) {
            reply.outcome = written;
            return reply;
        }
        // Set once for each send: noise bytes are skipped but do not prolong the wait for ACK or
        // NAK.
        const qint64 deadline = now() + AckTimeoutMs;
        for (;;) {
            char c = 0;
            const EReadResult r = ReadByte(c, deadline);
            if (r == eTimeout) {
                reply.outcome = eNoAnswer;
                return reply;
            }
            if (r == eClosed) {
                reply.outcome = eHangup;
                return reply;
            }
            if (c == ACK || c == NAK) {
                LogBytes("RX", QByteArray(1, c));
                accepted = c == ACK;
                break;
            }
            // Anything else before the answer is noise from an earlier exchange.
            LogBytes("RX", QByteArray(1, c));
        }
    }
    // The reply's time starts only now, after the ACK, and is not reduced by the sends before it.
    ReadReply(reply, now() + replyTimeout(replyTimeoutMs));
    return reply;
}

// Reads another reply to the same request without sending. It does not call Resync, because the
// reply may already be in m_pending, read together with the one before.
CDeviceLink::CReply CDeviceLink::ReadFurtherReply(int replyTimeoutMs) {
    CReply reply;
    if (m_fd < 0)
        return reply;
    ReadReply(reply, now() + replyTimeout(replyTimeoutMs));
    MarkAfter(reply);
    FlushLog();
    return reply;
}

// Reads up to STX, then through ETX and two checksum digits, and fills in the outcome. One
// deadline covers the whole reply, so a device that sends slowly gets no extra time.
void CDeviceLink::ReadReply(CReply& reply, qint64 deadline) {
    QByteArray received;
    char c = 0;
    for (;;) {
        const EReadResult r = ReadByte(c, deadline);
        if (r != eByte) {
            if (!received.isEmpty())
                LogBytes("RX", received);
            // Without an STX no reply has begun, which is eAckNoReply; a time-out after STX is
            // ePartialReply instead.
            reply.outcome = r == eClosed ? eHangup : eAckNoReply;
            return;
        }
        received += c;
        if (c == STX)
            break;
    }
    // Bytes in front of STX are logged on a line of their own and left out of the frame and its
    // checksum.
    if (received.size() > 1)
        LogBytes("RX", received.left(received.size() - 1));
    received = QByteArray(1, STX);
    // -1 means that ETX has not come yet. ETX sets it to 2 and each following byte lowers it, so
    // the loop ends at 0, after the second digit.
    int tail = -1; // checksum digits still awaited after ETX
    while (tail != 0) {
        const EReadResult r = ReadByte(c, deadline);
        if (r != eByte) {
            LogBytes("RX", received);
            reply.outcome = r == eClosed ? eHangup : ePartialReply;
            return;
        }
        received += c;
        if (tail > 0)
            --tail;
        else if (c == ETX)
            tail = 2;
    }
    LogBytes("RX", received);
    // Removes STX, ETX and the two digits. STX "0OK" ETX "CA" has 7 bytes and leaves the 3 of
    // "0OK", whose sum 0x30 + 0x4F + 0x4B is 0xCA.
    const QByteArray body = received.mid(1, received.size() - 4);
    if (received.right(2) != Checksum(body)) {
        reply.outcome = eBadChecksum;
        return;
    }
    // The first byte is the status and the rest the text: "0OK" gives '0' and "OK". An empty body
    // gets status 0, which is not the character '0' and so counts as a device error.
    reply.status = body.isEmpty() ? 0 : body.at(0);
    reply.text = CCp1252::Decode(body.mid(1));
    reply.outcome = reply.status == '0' ? eOk : eDeviceError;
}
