// devsim: a fiscal device on a pseudo-terminal or on TCP (127.0.0.1), for trying a driver
// without the printer.
//   devsim --pty [--mode echo] [--faults SCRIPT] [--transcript FILE]
//   devsim --tcp PORT [...]
//   devsim vfd|sarema --pty [--faults SCRIPT] [--transcript FILE] [--fixture FILE]
//     a device on a plain serial line (CSerialLineSimulator and its models); for sarema,
//     SIGUSR1 puts the paper back in
// Prints the slave's path (or the TCP port) on a line of its own, then serves until SIGINT
// or SIGTERM. The fault script is described in CDeviceSimulator.h.
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CSerialLineSimulator.h"
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("vfd") || args.value(0) == QLatin1String("sarema"))
        return CSerialLineSimulator::Main(args.at(0), args.mid(1));
    CDeviceSimulator sim;
    bool pty = false;
    int tcp = -1;
    QString error;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const QString value = args.value(i + 1);
        bool ok = true;
        if (a == "--pty") {
            pty = true;
        } else if (a == "--tcp") {
            tcp = value.toInt(&ok);
            ok = ok && tcp >= 0 && tcp <= 65535;
            ++i;
        } else if (a == "--mode") {
            ok = sim.SetMode(value, &error);
            ++i;
        } else if (a == "--faults") {
            ok = sim.SetFaults(value, &error);
            ++i;
        } else if (a == "--transcript") {
            sim.SetTranscript(value);
            ++i;
        } else {
            ok = false;
            error = QStringLiteral("unknown argument: %1").arg(a);
        }
        if (!ok) {
            std::fprintf(stderr, "devsim: %s\n", qPrintable(error.isEmpty() ? QStringLiteral("bad value for ") + a : error));
            return 2;
        }
    }
    if (pty == (tcp >= 0)) {
        std::fprintf(stderr, "usage: devsim --pty | --tcp PORT [--mode echo] [--faults SCRIPT] [--transcript FILE]\n");
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (pty ? !sim.StartPty(&error) : !sim.StartTcp(quint16(tcp), &error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 1;
    }
    if (pty)
        std::printf("%s\n", qPrintable(sim.SlavePath()));
    else
        std::printf("%u\n", unsigned(sim.TcpPort()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    sim.Stop();
    return 0;
}
