// The device link against a bare loop on the same pseudo-terminal, in the same run: 10,000
// request/reply exchanges of 60-byte payloads with the simulator (echo mode). The bare loop
// writes the same framed bytes and reads the same ACK and reply frames, with no checks, no
// resends, no text conversion and no byte log. Prints "name: value" lines.
#include "devices/CDeviceLink.h"
#include "devices/tools/CDeviceSimulator.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kExchanges = 10'000;
constexpr int kRuns = 3;

template <typename F> double bestSeconds(F&& work) {
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return -1;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Reads until the reply frame's checksum has come (ACK first).
bool bareExchange(int fd, const QByteArray& frame) {
    if (::write(fd, frame.constData(), size_t(frame.size())) != frame.size())
        return false;
    char buffer[256];
    int afterEtx = -1;
    bool ack = false;
    while (afterEtx != 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (!ack) {
                ack = c == CDeviceLink::ACK;
                continue;
            }
            if (afterEtx > 0)
                --afterEtx;
            else if (c == CDeviceLink::ETX)
                afterEtx = 2;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    CDeviceSimulator sim;
    QString error;
    if (!dir.isValid() || !sim.StartPty(&error)) {
        std::fprintf(stderr, "bench_devlink: %s\n", qPrintable(error));
        return 1;
    }
    const QString payload = QStringLiteral("PLU 000123 DESCRIZIONE ARTICOLO DI PROVA 0001,50 REP 01 IVA");
    const QByteArray bytes = payload.toLatin1().leftJustified(60, ' ', true);
    const QString text = QString::fromLatin1(bytes);

    CDeviceLink link(QDir(dir.path()).filePath("DEVLINK.LOG"));
    CDeviceLink::CTarget target;
    target.kind = CDeviceLink::CTarget::eDevice;
    target.path = sim.SlavePath();
    if (!link.Open(target, &error)) {
        std::fprintf(stderr, "bench_devlink: %s\n", qPrintable(error));
        return 1;
    }
    const double linked = bestSeconds([&] {
        for (int i = 0; i < kExchanges; ++i)
            if (!link.Exchange(text).Ok())
                return false;
        return true;
    });
    link.Close();

    const int fd = ::open(sim.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    const QByteArray frame = CDeviceLink::Frame(bytes);
    const double bare = bestSeconds([&] {
        for (int i = 0; i < kExchanges; ++i)
            if (!bareExchange(fd, frame))
                return false;
        return true;
    });
    ::close(fd);
    sim.Stop();
    if (linked < 0 || bare < 0) {
        std::fprintf(stderr, "bench_devlink: an exchange failed\n");
        return 1;
    }
    std::printf("exchanges: %d\n", kExchanges);
    std::printf("payload_bytes: %d\n", int(bytes.size()));
    std::printf("link_us_per_exchange: %.1f\n", linked * 1e6 / kExchanges);
    std::printf("bare_us_per_exchange: %.1f\n", bare * 1e6 / kExchanges);
    std::printf("link_vs_bare: %.2f\n", linked / bare);
    return 0;
}
