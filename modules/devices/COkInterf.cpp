/*
 * Drives one serial line with plain POSIX calls. EcrOpen must succeed first: it gives out handle
 * 1, the one value the other calls accept. Received bytes gather in m_pending until a CR completes
 * a line, so a line may arrive over several EcrRead calls, and several lines in one read are
 * handed out one per call.
 */
#include "devices/COkInterf.h"
#include "devices/CDeviceLink.h"
#include <QRegularExpression>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t okSpeedOf(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

} // namespace

COkInterf::COkInterf() = default;

COkInterf::~COkInterf() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Whatever was open is closed first, so a failed open leaves the object closed, with handle 0.
void COkInterf::EcrOpen(const char* port, int* handle, int baud) {
    *handle = 0;
    EcrClose(1);
    static const QRegularExpression com(QStringLiteral("^COM(\\d{1,2})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(QString::fromLatin1(port));
    const speed_t speed = okSpeedOf(baud);
    // B0 stands for an unsupported baud rate; as a real setting it would hang up the line.
    if (!match.hasMatch() || speed == B0)
        return;
    const CDeviceLink::CTarget target = CDeviceLink::Target(match.captured(1).toInt(), QString());
    if (target.kind != CDeviceLink::CTarget::eDevice)
        return;
    const int fd = ::open(target.path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    termios tio{};
    if (::isatty(fd) && ::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, speed);
        // CSIZE is a mask over the size bits, so it is cleared before CS8 is set.
        tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    m_fd = fd;
    m_path = target.path;
    m_pending.clear();
    *handle = 1;
}

void COkInterf::EcrClose(int handle) {
    if (handle != 1 || m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_pending.clear();
}

// Asks the terminal itself rather than remembering the baud passed to EcrOpen.
int COkInterf::Speed() const {
    termios tio{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &tio) != 0)
        return 0;
    switch (::cfgetospeed(&tio)) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B4800: return 4800;
    default: return -1;
    }
}

void COkInterf::EcrRead(int* status, int* handle, int* length, char* reply) {
    reply[0] = 0;
    if (*handle != 1 || m_fd < 0)
        return;
    // The port is polled only when no whole line is buffered: after "A\rB\r" in one read, the
    // second call returns "B" at once.
    if (m_pending.indexOf('\r') < 0) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char chunk[256];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0)
                m_pending.append(chunk, n);
        }
    }
    const qsizetype end = m_pending.indexOf('\r');
    // An unfinished line stays in m_pending for the next call.
    if (end < 0)
        return;
    QByteArray line = m_pending.left(end);
    m_pending.remove(0, end + 1);
    line.replace('\n', QByteArray());
    // Characters beyond kReplySize are dropped; with the closing NUL, the caller's buffer needs 71
    // bytes.
    line.truncate(kReplySize);
    std::memcpy(reply, line.constData(), size_t(line.size()));
    reply[line.size()] = 0;
    *status = 0;
    *length = 0;
}

void COkInterf::EcrWrite(int* status, int* handle, int length, const char* bytes) {
    if (*handle != 1 || m_fd < 0 || length < 0) {
        *status = -1;
        return;
    }
    int done = 0;
    // A non-blocking write may take part of the bytes: if 4 of 10 go, the next round starts at
    // offset 4.
    while (done < length) {
        const ssize_t n = ::write(m_fd, bytes + done, size_t(length - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            *status = -1;
            return;
        }
    }
    *status = 0;
}
