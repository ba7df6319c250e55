// Durability of the embedded database: a writer committing one row per transaction is
// killed with SIGKILL at random moments, again and again. After each kill: no acknowledged
// row is lost or duplicated, the primary-key index finds every row, and `gfix -v -full`
// reports no error (its pointer-page warnings after a kill are benign).
//   crash_writes [--kills N]     (1000 by default; prints name: value lines)
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace {

// gfix's findings other than the pointer-page notes a killed engine leaves.
QStringList validationErrors(const QString& gfix, const QString& path) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // As the database's administrator: the embedded engine takes only root for one without
    // being told.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    p.setProcessEnvironment(env);
    p.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), path});
    if (!p.waitForFinished(300000))
        return {QStringLiteral("gfix did not end")};
    QStringList errors;
    const QString output = QString::fromLocal8Bit(p.readAll());
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        const QString l = line.toLower();
        // The summary's heading and the pointer-page notes are not findings of their own.
        if (l.contains(QLatin1String("pointer page")) || l.contains(QLatin1String("summary of validation")))
            continue;
        if (l.contains(QLatin1String("error")) || l.contains(QLatin1String("corrupt")))
            errors << line;
    }
    if (!errors.isEmpty())
        errors << QStringLiteral("gfix said:\n") + output;
    if (p.exitCode() != 0 && errors.isEmpty())
        errors << QStringLiteral("gfix exit code %1").arg(p.exitCode());
    return errors;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int kills = 1000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--kills"))
            kills = args[i + 1].toInt();
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/crash_writer");
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    QTemporaryDir dir;
    QString error;
    if (gfix.isEmpty() || !dir.isValid() ||
        !CFirebirdEnvironment::Prepare(dir.path() + QStringLiteral("/firebird"),
                                       QCoreApplication::applicationDirPath(), &error)) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(error));
        return 2;
    }
    CDatabaseParams params;
    params.path = dir.path() + QStringLiteral("/crash.fdb");
    {
        CDatabaseBuilder::CreateEmptyDatabase(params);
        CDatabase db;
        db.Open(params);
        db.ExecuteSQL(QStringLiteral("CREATE TABLE CRASH_ROWS (ID INTEGER NOT NULL, VALORE VARCHAR(40), "
                                     "CONSTRAINT PK_CRASH_ROWS PRIMARY KEY (ID))"));
    }

    QSet<long> acknowledged;
    long next = 1;
    long lost = 0, duplicated = 0, indexMisses = 0, validation = 0, writerFailures = 0;
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < kills; ++k) {
        const long firstOfRound = next;
        QProcess w;
        w.start(writer, {params.path, QString::number(next)});
        if (!w.waitForStarted(10000) || !w.waitForReadyRead(30000)) {
            ++writerFailures;
            std::fprintf(stderr, "writer did not start: %s\n", w.readAllStandardError().constData());
            w.kill();
            w.waitForFinished();
            continue;
        }
        // A random moment among the commits.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 120));
        ::kill(static_cast<pid_t>(w.processId()), SIGKILL);
        w.waitForFinished(10000);
        for (const QByteArray& line : w.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                acknowledged.insert(line.trimmed().toLong());

        const QStringList errors = validationErrors(gfix, params.path);
        validation += errors.isEmpty() ? 0 : 1; // kills after which gfix found something
        for (const QString& e : errors)
            std::fprintf(stderr, "kill %d: %s\n", k + 1, qPrintable(e));

        CDatabase db;
        db.Open(params);
        {
            QSqlQuery q(db.Connection());
            q.exec(
                QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), COALESCE(MAX(ID), 0) FROM CRASH_ROWS"));
            q.next();
            duplicated += q.value(0).toLongLong() - q.value(1).toLongLong();
            next = q.value(2).toLongLong() + 1;
            // The key's index finds every row: a scan through it counts what a natural scan counts,
            // and the rows acknowledged since the last kill are each found by their key.
            QSqlQuery counts(db.Connection());
            counts.exec(QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM CRASH_ROWS WHERE ID >= 0 "
                "PLAN (CRASH_ROWS INDEX (PK_CRASH_ROWS))), "
                "(SELECT COUNT(*) FROM CRASH_ROWS PLAN (CRASH_ROWS NATURAL)) FROM RDB$DATABASE"));
            if (!counts.next() || counts.value(0).toLongLong() != counts.value(1).toLongLong())
                ++indexMisses;
            counts.finish();
            QSqlQuery byKey(db.Connection());
            byKey.prepare(QStringLiteral("SELECT COUNT(*) FROM CRASH_ROWS WHERE ID = ?"));
            QSqlQuery natural(db.Connection());
            natural.exec(QStringLiteral("SELECT ID FROM CRASH_ROWS"));
            QSet<long> stored;
            while (natural.next())
                stored.insert(natural.value(0).toLongLong());
            for (long id : std::as_const(acknowledged)) {
                if (!stored.contains(id))
                    ++lost;
                if (id < firstOfRound)
                    continue;
                byKey.addBindValue(qlonglong(id));
                if (!byKey.exec() || !byKey.next() || byKey.value(0).toInt() != 1)
                    ++indexMisses;
            }
        }
        // Every statement is gone before the detach, so the file is free for the next writer.
        db.Close();
    }
    std::printf("kills: %d\n", kills);
    std::printf("acknowledged_rows: %lld\n", static_cast<long long>(acknowledged.size()));
    std::printf("seconds: %.1f\n", timer.elapsed() / 1000.0);
    std::printf("writer_failures: %ld\n", writerFailures);
    std::printf("lost_rows: %ld\n", lost);
    std::printf("duplicated_rows: %ld\n", duplicated);
    std::printf("index_misses: %ld\n", indexMisses);
    std::printf("validation_errors: %ld\n", validation);
    return lost + duplicated + indexMisses + validation + writerFailures == 0 ? 0 : 1;
}
