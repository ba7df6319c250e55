// devsim: a fiscal device on a pseudo-terminal or on TCP (127.0.0.1), for trying a driver
// without the printer.
//   devsim [MODE] --pty [--mode MODE] [--faults SCRIPT] [--transcript FILE]
//   MODE: echo (the default) or a device's mode of CDeviceSimulator::Modes() (ditron, epson,
//   opos, nucleo, suprema, rch)
//   devsim --tcp PORT [...]
//   devsim vfd|sarema --pty [--faults SCRIPT] [--transcript FILE] [--fixture FILE]
//     (or --mode vfd|sarema)
//     a device on a plain serial line (CSerialLineSimulator and its models); for sarema,
//     SIGUSR1 puts the paper back in
// Prints the slave's path (or the TCP port) on a line of its own, then serves until SIGINT
// or SIGTERM. The fault script is described in CDeviceSimulator.h, the makers' own items in
// their models (CDitronModel.h, CAutomationModel.h, CSupremaModel.h).
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CSerialLineSimulator.h"
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    {
        // The devices on a plain serial line are served by a simulator of their own.
        QStringList rest = args;
        QString mode;
        if (!args.isEmpty() && !args.at(0).startsWith(QLatin1String("--"))) {
            mode = rest.takeFirst();
        } else if (const qsizetype at = args.indexOf(QLatin1String("--mode")); at >= 0) {
            mode = args.value(at + 1);
            rest.remove(at, qMin<qsizetype>(2, rest.size() - at));
        }
        if (CDeviceSimulator::IsSerialLineMode(mode))
            return CSerialLineSimulator::Main(mode, rest);
    }
    CDeviceSimulator sim;
    bool pty = false;
    int tcp = -1;
    QString error;
    QStringList faults; // applied once the mode is known: a mode adds fault items of its own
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
            faults << value;
            ++i;
        } else if (a == "--transcript") {
            sim.SetTranscript(value);
            ++i;
        } else if (!a.startsWith(QLatin1String("--"))) {
            ok = sim.SetMode(a, &error); // "devsim epson --pty"
        } else {
            ok = false;
            error = QStringLiteral("unknown argument: %1").arg(a);
        }
        if (!ok) {
            std::fprintf(stderr, "devsim: %s\n",
                         qPrintable(error.isEmpty() ? QStringLiteral("bad value for ") + a : error));
            return 2;
        }
    }
    if (!sim.SetFaults(faults.join(QLatin1Char(',')), &error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 2;
    }
    if (pty == (tcp >= 0)) {
        std::fprintf(
            stderr,
            "usage: devsim [MODE] --pty | --tcp PORT [--mode MODE] [--faults SCRIPT] [--transcript FILE]\n"
            "MODE: %s\n",
            qPrintable(CDeviceSimulator::Modes().join(QLatin1Char('|'))));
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
