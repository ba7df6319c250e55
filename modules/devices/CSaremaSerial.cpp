/*
 * Keeps one table of serial ports for the whole program, guarded by g_mutex. SLW32InitCom stores
 * the line parameters, SLW32Open applies them and records the descriptor, and SLW32Close drops the
 * descriptor. Write, Read and Wait look the descriptor up under the lock but do their I/O outside
 * it, so a wait on one port does not hold up the others.
 */
#include "devices/CSaremaSerial.h"
#include "devices/CDeviceLink.h"
#include <QFile>
#include <QMap>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The defaults, 9600 baud 8N1, apply when a port is opened without SLW32InitCom, as the table then
// creates its entry from them.
struct Port {
    speed_t speed = B9600;
    tcflag_t parity = 0;
    tcflag_t size = CS8;
    tcflag_t stop = 0;
    int fd = -1;
};

std::mutex g_mutex;
std::atomic<CSaremaSerial::PeerBusy> g_linePeerBusy{nullptr};
// Built at first use; callers hold g_mutex while they use the map.
QMap<short, Port>& ports() {
    static QMap<short, Port> map;
    return map;
}

int fdOf(short port) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // constFind adds no entry for an unknown port.
    const auto it = ports().constFind(port);
    return it == ports().constEnd() ? -1 : it->fd;
}

} // namespace

short CSaremaSerial::SLW32InitCom(short port, int baud, short parity, short dataBits, short stopBits) {
    if (port < 1 || port > 11)
        return -14;
    // Parameters are gathered in a local copy and stored only once all are valid, so a refused
    // call leaves the port's earlier ones in place.
    Port settings;
    switch (baud) {
    case 1200: settings.speed = B1200; break;
    case 2400: settings.speed = B2400; break;
    case 4800: settings.speed = B4800; break;
    case 9600: settings.speed = B9600; break;
    case 19200: settings.speed = B19200; break;
    case 38400: settings.speed = B38400; break;
    default: return -4;
    }
    switch (dataBits) {
    case 7: settings.size = CS7; break;
    case 8: settings.size = CS8; break;
    default: return -5;
    }
    switch (parity) {
    case 'N': settings.parity = 0; break;
    case 'E': settings.parity = PARENB; break;
    // PARENB alone means even parity; PARODD turns it to odd.
    case 'O': settings.parity = PARENB | PARODD; break;
    default: return -6;
    }
    switch (stopBits) {
    case 1: settings.stop = 0; break;
    case 2: settings.stop = CSTOPB; break;
    default: return -7;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Port& p = ports()[port];
    // An open port keeps its parameters: it must be closed before they can change.
    if (p.fd >= 0)
        return -3;
    settings.fd = -1;
    p = settings;
    return 0;
}

short CSaremaSerial::SLW32Open(short port) {
    if (port < 1 || port > 11)
        return -14;
    const CDeviceLink::CTarget target = CDeviceLink::Target(port, QString());
    if (target.kind != CDeviceLink::CTarget::eDevice)
        return -14;
    std::lock_guard<std::mutex> lock(g_mutex);
    Port& p = ports()[port];
    // Tested under the same lock that later stores the descriptor, so two threads cannot both open
    // the port.
    if (p.fd >= 0)
        return -3;
    const QByteArray path = QFile::encodeName(target.path);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -14;
    if (::isatty(fd)) {
        termios tio{};
        if (::tcgetattr(fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::cfsetspeed(&tio, p.speed);
            // cfmakeraw has already set 8 bits without parity, so the port's own size, parity and
            // stop bits go in after it, on cleared fields.
            tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
            tio.c_cflag |= CLOCAL | CREAD | p.size | p.parity | p.stop;
            ::tcsetattr(fd, TCSANOW, &tio);
        }
        ::tcflush(fd, TCIOFLUSH);
    }
    p.fd = fd;
    return 0;
}

short CSaremaSerial::SLW32Close(short port) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = ports().find(port);
    if (it == ports().end() || it->fd < 0)
        return -2;
    ::close(it->fd);
    // The entry stays with its line parameters, so a later SLW32Open uses them again.
    it->fd = -1;
    return 0;
}

short CSaremaSerial::SLW32Write(short port, const QByteArray& command) {
    const int fd = fdOf(port);
    if (fd < 0)
        return -2;
    const QByteArray bytes = command + '\r';
    qsizetype done = 0;
    int waits = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The line does not take more: at most a second.
            pollfd p{fd, POLLOUT, 0};
            // The count covers the whole command and is not reset when some bytes go out: 100
            // waits of 10 ms make the second. On -9 part of the command may already be sent.
            if (++waits > 100 || ::poll(&p, 1, 10) < 0)
                return -9;
        } else {
            return -1;
        }
    }
    return 0;
}

short CSaremaSerial::SLW32Read(short port, QByteArray& buffer) {
    // Cleared first, so the buffer is empty on every return but 0.
    buffer.clear();
    const int fd = fdOf(port);
    if (fd < 0)
        return -2;
    char chunk[MaxRead];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
        buffer = QByteArray(chunk, n);
        return 0;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR)
        return -1; // the line is gone
    // A read of zero bytes also ends here, as nothing received.
    return -10;
}

short CSaremaSerial::SLW32Wait(short port, int ms) {
    const int fd = fdOf(port);
    if (fd < 0)
        return -2;
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, ms);
    // A hang-up with bytes still to read counts as data, so the last answer can be fetched before
    // the loss is reported.
    if (n > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
        // The line is gone: no busy loop on it.
        ::usleep(useconds_t(ms) * 1000);
        return -1;
    }
    return n > 0 ? 0 : -10;
}

void CSaremaSerial::SetPeerBusy(PeerBusy busy) {
    g_linePeerBusy.store(busy);
}

bool CSaremaSerial::IsPeerBusy() {
    // Loaded once, so the pointer tested is the one called even if SetPeerBusy changes it
    // meanwhile.
    const PeerBusy busy = g_linePeerBusy.load();
    return busy && busy();
}
