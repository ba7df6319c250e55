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
#include <vector>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kExchanges = 10'000;
constexpr int kRounds = 20;

template <typename F> double seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    if (!work())
        return -1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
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
    const QByteArray frame = CDeviceLink::Frame(bytes);
    // The same line for the bare loop, opened as the link opens it.
    const int fd = ::open(sim.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    if (fd < 0 || !link.Open(target, &error)) {
        std::fprintf(stderr, "bench_devlink: %s\n", qPrintable(error));
        return 1;
    }
    // Short rounds alternate, so that both loops see the same machine; the median round of
    // each counts (a loaded machine stalls single rounds).
    std::vector<double> linked, bare;
    for (int round = 0; round < kRounds; ++round) {
        const double l = seconds([&] {
            for (int i = 0; i < kExchanges / kRounds; ++i)
                if (!link.Exchange(text).Ok())
                    return false;
            return true;
        });
        const double b = seconds([&] {
            for (int i = 0; i < kExchanges / kRounds; ++i)
                if (!bareExchange(fd, frame))
                    return false;
            return true;
        });
        if (l < 0 || b < 0) {
            std::fprintf(stderr, "bench_devlink: an exchange failed\n");
            return 1;
        }
        linked.push_back(l);
        bare.push_back(b);
    }
    link.Close();
    ::close(fd);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double perLink = median(linked) / (kExchanges / kRounds);
    const double perBare = median(bare) / (kExchanges / kRounds);
    sim.Stop();
    std::printf("exchanges: %d\n", kExchanges);
    std::printf("payload_bytes: %d\n", int(bytes.size()));
    std::printf("link_us_per_exchange: %.1f\n", perLink * 1e6);
    std::printf("bare_us_per_exchange: %.1f\n", perBare * 1e6);
    std::printf("link_vs_bare: %.2f\n", perLink / perBare);
    return 0;
}
