// rch-transfer-sim: a stand-in for the RCH registers' transfer program, for tests and for
// trying the driver without the register. Run in the workstation's folder with one argument,
// the command code:
//   200  every line of Dati.tx must be a record the register takes; they are appended to the
//        transcript "rch-transfer.txt"
//   404  Dati.rx is written from the fixture "vendite.fixture"
//   420  the daily closure, 424 the clearing of the sales: recorded in the transcript
//   100  every line of Dati.tx must be a keyboard line; they are appended to the transcript
// Any failure leaves "cmd900.err" (what went wrong) and nothing in the transcript. Files of
// the folder choose a behaviour: "fail" (fail at once), "hang" (never end), "crash" (end by
// a signal), "slow" (wait a second and a half first).
#include "devices/tools/CRchSimModel.h"
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <unistd.h>

namespace {

int fail(const QString& text) {
    QFile err(QStringLiteral("cmd900.err"));
    if (err.open(QIODevice::WriteOnly | QIODevice::Truncate))
        err.write(text.toUtf8() + "\r\n");
    return 0;
}

bool readLines(const QString& name, QStringList& lines) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> raw = f.readAll().split('\n');
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromLatin1(line);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

void transcribe(const QStringList& lines) {
    QFile t(QStringLiteral("rch-transfer.txt"));
    if (!t.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    for (const QString& line : lines)
        t.write(line.toLatin1() + '\n');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (QFile::exists(QStringLiteral("slow")))
        QThread::msleep(1500);
    if (QFile::exists(QStringLiteral("hang")))
        for (;;)
            ::pause();
    if (QFile::exists(QStringLiteral("crash")))
        ::kill(::getpid(), SIGKILL);
    if (QFile::exists(QStringLiteral("fail")))
        return fail(QStringLiteral("ERRORE: comunicazione con il misuratore fallita"));
    if (args.size() != 1)
        return fail(QStringLiteral("ERRORE: un solo argomento, il codice del comando"));
    const QString code = args.first();
    QStringList lines;
    if (code == QLatin1String("200") || code == QLatin1String("100")) {
        if (!readLines(QStringLiteral("Dati.tx"), lines))
            return fail(QStringLiteral("ERRORE: Dati.tx mancante"));
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            if (code == QLatin1String("200")) {
                const QString refusal = CRchSimModel::CheckRecord(line);
                if (!refusal.isEmpty())
                    return fail(
                        QStringLiteral("ERRORE %1 alla riga %2: %3").arg(refusal).arg(i + 1).arg(line));
            } else if (!CRchSimModel::IsKeyboardLine(line)) {
                return fail(QStringLiteral("ERRORE tasto non valido alla riga %1: %2").arg(i + 1).arg(line));
            }
        }
        for (QString& line : lines)
            line.prepend(code + QLatin1Char(' '));
        transcribe(lines);
        return 0;
    }
    if (code == QLatin1String("404")) {
        QFile fixture(QStringLiteral("vendite.fixture"));
        if (!fixture.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("ERRORE: lettura vendite fallita"));
        QFile rx(QStringLiteral("Dati.rx"));
        if (!rx.open(QIODevice::WriteOnly | QIODevice::Truncate) || rx.write(fixture.readAll()) < 0)
            return fail(QStringLiteral("ERRORE: Dati.rx non scritto"));
        transcribe({QStringLiteral("404 VENDITE")});
        return 0;
    }
    if (code == QLatin1String("420")) {
        transcribe({QStringLiteral("420 CHIUSURA")});
        return 0;
    }
    if (code == QLatin1String("424")) {
        transcribe({QStringLiteral("424 AZZERAMENTO")});
        return 0;
    }
    return fail(QStringLiteral("ERRORE: comando %1 sconosciuto").arg(code));
}
