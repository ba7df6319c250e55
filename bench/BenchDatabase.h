#pragma once
// The setting of a benchmark run: settings and registry files of the run only, the engine
// prepared in the run's folder and a new empty embedded database opened there.
#include "BenchTurns.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace bench {

// Ends the benchmark named `name` with the reason.
[[noreturn]] inline void Fail(const char* name, const QString& what) {
    std::fprintf(stderr, "%s: %s\n", name, qPrintable(what));
    std::exit(1);
}

// How long `f` takes, in seconds.
template <typename F> double Seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Runs `sql`, or ends the benchmark named `name` with the statement and its error.
inline void Exec(const char* name, CDatabase& db, const QString& sql) {
    try {
        db.ExecuteSQL(sql);
    } catch (const std::exception& e) {
        Fail(name, sql.left(80) + ": " + e.what());
    }
}

// Runs `body`, an EXECUTE BLOCK loop over :I from 0 to count - 1 (:DT a timestamp of the loop's
// own), with the table's triggers off, so that only the rows are measured later, not their
// writing.
inline void FillWithTriggersOff(const char* name, CDatabase& db, const QString& table, int count,
                                const QString& body) {
    QStringList triggers;
    {
        QSqlQuery q(db.Connection());
        if (!q.exec(QStringLiteral(
                "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = '%1' AND "
                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")
                        .arg(table)))
            Fail(name, q.lastError().text());
        while (q.next())
            triggers << q.value(0).toString();
    }
    for (const QString& t : triggers)
        Exec(name, db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    Exec(name, db,
         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE DT TIMESTAMP; BEGIN "
                        "WHILE (I < %1) DO BEGIN %2 I = I + 1; END END")
             .arg(count)
             .arg(body));
    for (const QString& t : triggers)
        Exec(name, db, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
}

// The platform of a benchmark with widgets: offscreen unless the caller chose one. Called
// before the application is made.
inline void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The words a measuring child (this program run with "--child" and `args`) printed on its
// standard output; ends the benchmark named `name` when the child fails.
inline QList<QByteArray> RunChild(const char* name, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        Fail(name, "child " + args.join(' '));
    return p.readAllStandardOutput().trimmed().split(' ');
}

// The best of one side's runs, from children that print "seconds rows": the shortest time and
// the rows the last run showed.
struct BestRun {
    double seconds = 1e9;
    int rows = -1;
};

inline void RunBest(const char* name, const QStringList& args, BestRun& best) {
    const QList<QByteArray> out = RunChild(name, args);
    best.seconds = std::min(best.seconds, out.value(0).toDouble());
    best.rows = out.value(1).toInt();
}

// One round of a measure taken by a window and by the bare way, each a child on the run's
// database `path` in `folder`, each side first in turn (the window on even rounds).
// `run(args, best)` runs one child into its side's best.
template <typename Best, typename Run>
void RunBothSides(int round, const QString& measure, const QString& path, const QString& folder, Best& window,
                  Best& bare, Run&& run) {
    const QStringList windowArgs{measure, "window", path, folder};
    const QStringList bareArgs{measure, "bare", path, folder};
    InTurn(round, [&] { run(windowArgs, window); }, [&] { run(bareArgs, bare); });
}

// The best of both sides of a measure.
struct WindowAndBare {
    BestRun window, bare;
};

// Each of `measures` taken `rounds` times by children of "seconds rows" (RunBothSides), then
// checked (both sides showed the same rows) and printed as "<measure>_rows", "_window_ms" and
// "_bare_ms"; the best of each side, a measure, in the order of `measures`.
inline std::vector<WindowAndBare> MeasureWindowAgainstBare(const char* name, const QStringList& measures,
                                                           const QString& path, const QString& folder,
                                                           int rounds = 5) {
    std::vector<WindowAndBare> best(measures.size());
    for (int round = 0; round < rounds; ++round)
        for (qsizetype i = 0; i < measures.size(); ++i)
            RunBothSides(round, measures[i], path, folder, best[i].window, best[i].bare,
                         [name](const QStringList& args, BestRun& b) { RunBest(name, args, b); });
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QByteArray m = measures[i].toUtf8();
        const WindowAndBare& b = best[i];
        if (b.window.rows != b.bare.rows)
            Fail(name, QStringLiteral("%1: %2 rows listed, %3 read")
                           .arg(measures[i])
                           .arg(b.window.rows)
                           .arg(b.bare.rows));
        std::printf("%s_rows: %d\n", m.constData(), b.window.rows);
        std::printf("%s_window_ms: %.1f\n", m.constData(), b.window.seconds * 1000);
        std::printf("%s_bare_ms: %.1f\n", m.constData(), b.bare.seconds * 1000);
    }
    return best;
}

// The database of the run whose folder is `folder`.
inline QString RunDatabasePath(const QString& folder) {
    return folder + "/bench.fdb";
}

// A measuring child's start: its database at `path` and registry files of its own, copies of
// the run's in `folder` as the parent left them, so that what one child's window saves (a sort,
// a read mode, a layout) never reaches the next child: every round starts from the same state.
inline void OpenChildDatabase(const QString& path, const QString& folder, CDatabase& db) {
    const QString own = QStringLiteral("%1/child-%2").arg(folder).arg(QCoreApplication::applicationPid());
    QDir().mkpath(own);
    for (const char* file : {"registry-user.ini", "registry-machine.ini"}) {
        const QString name = QString::fromLatin1(file);
        QFile::remove(own + '/' + name);
        if (QFile::exists(folder + '/' + name) && !QFile::copy(folder + '/' + name, own + '/' + name))
            Fail("child", QStringLiteral("registry file not copied: %1").arg(name));
    }
    CRegistry::SetFiles(own + "/registry-user.ini", own + "/registry-machine.ini");
    CDatabaseParams params;
    params.path = path;
    db.Open(params);
}

// The bare way to show the rows of `sql` bound to `values`: a QSqlQueryModel on the statement
// (run and checked here), which holds the values as the driver gives them. `most` rows at least
// are fetched (all: -1; 0: only the first batch the model fetches by itself, what a view shows
// first); ends the benchmark named `name` when the statement fails.
inline void ReadIntoModel(const char* name, QSqlQueryModel* model, CDatabase& db, const QString& sql,
                          const QVariantList& values, int most = -1) {
    QSqlQuery q(db.Connection());
    if (!q.prepare(sql))
        Fail(name, sql.left(80) + ": " + q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        Fail(name, sql.left(80) + ": " + q.lastError().text());
    model->setQuery(std::move(q));
    if (model->lastError().isValid())
        Fail(name, sql.left(80) + ": " + model->lastError().text());
    while ((most < 0 || model->rowCount() < most) && model->canFetchMore())
        model->fetchMore();
}

// The former bare side, every cell turned into a string in a QStandardItemModel: slower and
// larger than the model above, so no longer a baseline; left for the search-view benches until
// they move to the QSqlQueryModel.
inline void ReadIntoModel(const char* name, QStandardItemModel* model, CDatabase& db, const QString& sql,
                          const QVariantList& values, int most = -1) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        Fail(name, sql);
    const int columns = q.record().count();
    model->setColumnCount(columns);
    while ((most < 0 || model->rowCount() < most) && q.next()) {
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c)
            row << new QStandardItem(q.value(c).toString());
        model->appendRow(row);
    }
}

// Every row of a bare model fetched (what a list holds once its read is over).
inline void FetchAll(QSqlQueryModel* model) {
    while (model->canFetchMore())
        model->fetchMore();
}

// Settings and registry files of this run only (no saved layout), in `dir`.
inline void UseRunSettings(const QTemporaryDir& dir) {
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CRegistry::SetFiles(dir.filePath("registry-user.ini"), dir.filePath("registry-machine.ini"));
}

// False when the engine cannot be prepared; the database errors are thrown.
inline bool OpenRunDatabase(const QTemporaryDir& dir, CDatabase& db) {
    UseRunSettings(dir);
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        return false;
    CDatabaseParams params;
    params.path = RunDatabasePath(dir.path());
    CDatabaseBuilder::CreateEmptyDatabase(params);
    db.Open(params);
    return true;
}

// Company 1, "Negozio".
inline void CompanyRow(const char* name, CDatabase& db) {
    Exec(name, db,
         QStringLiteral(
             "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio S.r.l.')"));
}

// The rows a warehouse benchmark starts from: company 1 with its site 1, VAT code "22" and
// the precisions (2 decimals, quantities 3).
inline void WarehouseRows(const char* name, CDatabase& db) {
    CompanyRow(name, db);
    for (const char* sql :
         {"INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', 1)",
          "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')"})
        Exec(name, db, QString::fromLatin1(sql));
    for (const char* key : {"precisione/prezzi", "precisione/totali", "precisione/sconti", "precisione/iva",
                            "precisione/quantita"}) {
        const char* value = QByteArray(key) == "precisione/quantita" ? "3" : "2";
        Exec(name, db,
             QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('%1', '%2') "
                            "MATCHING (CHIAVE)")
                 .arg(QString::fromLatin1(key), QString::fromLatin1(value)));
    }
}

// A new database made from the shipped schema in `dir`, opened; ends the benchmark named
// `name` when the engine or the schema fails.
inline void OpenSchemaDatabase(const char* name, const QTemporaryDir& dir, CDatabase& db) {
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        Fail(name, QStringLiteral("engine not prepared"));
    CDatabaseParams params;
    params.path = RunDatabasePath(dir.path());
    QString error;
    if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &error))
        Fail(name, "database not made: " + error);
    db.Open(params);
}

// The run's folder checked, its settings used and a new database of the shipped schema opened
// in it; ends the benchmark named `name` on a failure.
inline void OpenRunSchemaDatabase(const char* name, const QTemporaryDir& dir, CDatabase& db) {
    if (!dir.isValid())
        Fail(name, QStringLiteral("no temporary folder"));
    UseRunSettings(dir);
    OpenSchemaDatabase(name, dir, db);
}

// A new database of the shipped schema in `dir`, opened in `db` and filled by `fill(db)`.
template <typename F>
void OpenFilledRunDatabase(const char* name, const QTemporaryDir& dir, CDatabase& db, F&& fill) {
    OpenRunSchemaDatabase(name, dir, db);
    std::fprintf(stderr, "%s: filling\n", name);
    fill(db);
}

// The database of a run measured by children: made from the schema in `dir`, filled by
// `fill(db)` and closed; its path.
template <typename F> QString MakeChildrenDatabase(const char* name, const QTemporaryDir& dir, F&& fill) {
    CDatabase db;
    OpenFilledRunDatabase(name, dir, db, fill);
    db.Close();
    return RunDatabasePath(dir.path());
}

// The program's settings read from `db` and the user of company 1, signed in at its site 1.
inline void SignInCompanyUser(CDatabase& db) {
    CConfigReader::SetApplicationDatabase(&db);
    CLoggedUser user;
    user.SetIDSOCIETA(1);
    user.SetIDSEDEFATTURAZIONE(1);
    user.SetIDSEDESOCIETA(1);
    CLoggedUser::SetCurrent(user);
}

} // namespace bench
