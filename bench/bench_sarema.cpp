// The Sarema driver against a bare loop on the same pseudo-terminal, in the same run: 1,000
// LOAD commands to the line simulator, which says SYN every 5 ms. The driver runs with
// "interval=5" (its worker hands each command over after a SYN and waits for "RLOA"); the
// bare loop waits for SYN, writes the same line and waits for "RLOA", with no worker, no
// checks and no log. Prints "name: value" lines.
#include "devices/CStampanteFiscaleSaremaLanguage.h"
#include "devices/tools/CSaremaSimulator.h"
#include "platform/CRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kCommands = 1000;
const QByteArray kCommand = "LOAD, @B, N1, C8000000000017, :OLIO EXTRA VERGINE, P650, R1;";

class Driver : public CStampanteFiscaleSaremaLanguage {
public:
    using CStampanteFiscaleSaremaLanguage::CStampanteFiscaleSaremaLanguage;
    using CStampanteFiscaleSaremaLanguage::SaremaLOAD;
};

template <typename F> double seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    if (!work())
        return -1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Reads until a line holding `what` has come.
bool awaitLine(int fd, const char* what, QByteArray& buffer) {
    for (;;) {
        for (qsizetype cr = buffer.indexOf('\r'); cr >= 0; cr = buffer.indexOf('\r')) {
            const QByteArray line = buffer.left(cr);
            buffer.remove(0, cr + 1);
            if (line.contains(what))
                return true;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        char chunk[1024];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CRegistry::SetFiles(QDir(dir.path()).filePath("user.ini"), QDir(dir.path()).filePath("machine.ini"));
    CSaremaSimulator sim;
    QString error;
    if (!sim.SetFaults("syn=5", &error) || !sim.StartPty(&error)) {
        std::fprintf(stderr, "bench_sarema: %s\n", qPrintable(error));
        return 1;
    }
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Dispositivi", "COM3", sim.SlavePath());

    Driver driver(nullptr);
    driver.SetPort(3);
    driver.SetPostazione("BENCH");
    driver.SetParametri("interval=5;retry=100");
    if (!driver.Create(nullptr) || !driver.Open()) {
        std::fprintf(stderr, "bench_sarema: the driver does not open\n");
        return 1;
    }
    const double driverSeconds = seconds([&] {
        for (int i = 0; i < kCommands; ++i)
            if (driver.SaremaLOAD(3, kCommand) != 0)
                return false;
        return true;
    });
    driver.Close();

    const int fd = ::open(sim.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    ::tcflush(fd, TCIFLUSH);
    const QByteArray line = kCommand + '\r';
    QByteArray buffer;
    const double bareSeconds = seconds([&] {
        for (int i = 0; i < kCommands; ++i) {
            buffer.clear();
            if (!awaitLine(fd, "SYN", buffer) || ::write(fd, line.constData(), size_t(line.size())) != line.size() ||
                !awaitLine(fd, "RLOA", buffer))
                return false;
        }
        return true;
    });
    ::close(fd);
    sim.Stop();
    if (driverSeconds < 0 || bareSeconds < 0) {
        std::fprintf(stderr, "bench_sarema: a command failed\n");
        return 1;
    }
    std::printf("commands: %d\n", kCommands);
    std::printf("driver_ms_per_command: %.2f\n", driverSeconds * 1e3 / kCommands);
    std::printf("bare_ms_per_command: %.2f\n", bareSeconds * 1e3 / kCommands);
    std::printf("driver_vs_bare: %.2f\n", driverSeconds / bareSeconds);
    return 0;
}
