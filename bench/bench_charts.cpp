// Charts of accounts made and removed by the database, in one run on a database made from the
// shipped schema:
//   genera_vs_bare    GENERA_PIANO_CONTI_DA_TEMPLATE of a template of 2,000 accounts (200 of
//                     them sub-accounts) in 50 groupings with its warehouse-account mapping, vs
//                     bare INSERT ... SELECT statements copying the same rows with new keys
//   elimina_vs_bare   ELIMINA_PIANO_CONTI of a chart of those accounts with 20,000
//                     registrations of 3 lines, vs bare DELETEs of the same rows keyed by the
//                     chart (the lines going with their registrations)
// Each figure is the best of its rounds; the two ways alternate, each undone by a rollback.
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "platform/CDatabase.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a template, times two ways of making a chart from it, then makes one chart that stays,
// gives it registrations and times two ways of removing it. Each timed run sits between BeginTrans
// and Rollback, both outside the measured lambda, so every run meets the same rows and no commit
// is timed. The checks between the steps show that the rollbacks left nothing behind and that the
// chart is complete before it is used.
constexpr int kGroupings = 50;
constexpr int kAccounts = 2000;
// These are the last of kAccounts. Keeping them at no more than half means that each parent is
// itself a top-level account.
constexpr int kSubAccounts = 200;
constexpr int kRegistrations = 20000;
constexpr int kRounds = 3;

void exec(CDatabase& db, const QString& sql) {
    bench::Exec("bench_charts", db, sql);
}

// Returns the first column of the first row. A query without rows fails like a broken one, while a
// NULL value, such as MIN over no rows, comes back as 0.
long scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        bench::Fail("bench_charts", sql.left(80) + ": " + q.lastError().text());
    return long(q.value(0).toLongLong());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenSchemaDatabase("bench_charts", dir, db);
    bench::CompanyRow("bench_charts", db);

    // ---- the template: groupings 1001.., accounts 10001.. (the last ones sub-accounts) ----
    exec(db, "INSERT INTO PIANO_DEI_CONTI_TMPL (ID, DESCRIZIONE) VALUES (2, 'Grande')");
    // The loop runs inside the server as one statement, which saves a round trip per row. It makes
    // groupings 1001 to 1050 with codes '01' to '50'.
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                 "INSERT INTO RAGGR_CONTO_MASTRO_TMPL (ID, ID_PIANO_DEI_CONTI_TMPL, CODICE, DENOMINAZIONE) "
                 "VALUES (1000 + :I, 2, LPAD(:I, 2, '0'), 'Raggruppamento ' || :I); I = I + 1; END END")
                 .arg(kGroupings));
    // Account I = 1801 gets ID 11801, code '02.1801', grouping 1002, nature 'E' and parent 10001.
    // The offset of 1800 is a multiple of both 50 and 2, so a sub-account shares its parent's
    // grouping and nature. Parents have lower numbers, so they are already there when a
    // sub-account names them.
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                 "INSERT INTO CONTO_DI_MASTRO_TMPL (ID, ID_PIANO_DEI_CONTI_TMPL, CODICE, DENOMINAZIONE, "
                 "ID_RAGGRUPPAMENTO, NATURA, ECCEDENZA, ID_CONTO_PADRE) VALUES (10000 + :I, 2, "
                 "LPAD(MOD(:I, %2) + 1, 2, '0') || '.' || LPAD(:I, 4, '0'), 'Conto ' || :I, "
                 "1001 + MOD(:I, %2), IIF(MOD(:I, 2) = 0, 'P', 'E'), 'D', "
                 "IIF(:I > %3, 10000 + :I - %3, NULL)); I = I + 1; END END")
                 .arg(kAccounts)
                 .arg(kGroupings)
                 .arg(kAccounts - kSubAccounts));
    // Warehouse account 7 is tied to template account 10007, so this relies on warehouse IDs lying
    // between 1 and 2000.
    exec(db, "INSERT INTO CONTO_MAGAZZINO_MASTRO_TMPL (ID_PIANO_DEI_CONTI_TMPL, ID_CONTO_MAGAZZINO, "
             "ID_CONTO_DI_MASTRO_TMPL) SELECT 2, ID, 10000 + ID FROM CONTO_MAGAZZINO");

    // ---- generation vs bare copies ----
    const QStringList bare = {
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA, ID_STATO_PIANO_DEI_CONTI) "
        "VALUES (900000, 'Bench', 2030, 1, 1)",
        "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
        "SELECT ID + 900000, CODICE, DENOMINAZIONE, 900000 FROM RAGGR_CONTO_MASTRO_TMPL WHERE "
        "ID_PIANO_DEI_CONTI_TMPL = 2",
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
        "NATURA, "
        "ECCEDENZA) SELECT ID + 900000, CODICE, DENOMINAZIONE, 900000, ID_RAGGRUPPAMENTO + 900000, NATURA, "
        "ECCEDENZA "
        "FROM CONTO_DI_MASTRO_TMPL WHERE ID_PIANO_DEI_CONTI_TMPL = 2 AND ID_CONTO_PADRE IS NULL",
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
        "NATURA, "
        "ECCEDENZA, ID_CONTO_PADRE) SELECT ID + 900000, CODICE, DENOMINAZIONE, 900000, ID_RAGGRUPPAMENTO + "
        "900000, "
        "NATURA, ECCEDENZA, ID_CONTO_PADRE + 900000 FROM CONTO_DI_MASTRO_TMPL WHERE ID_PIANO_DEI_CONTI_TMPL "
        "= 2 "
        "AND ID_CONTO_PADRE IS NOT NULL",
        "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
        "SELECT ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO_TMPL + 900000, 900000 FROM "
        "CONTO_MAGAZZINO_MASTRO_TMPL "
        "WHERE ID_PIANO_DEI_CONTI_TMPL = 2",
    };
    // A negative slot means no time yet: from -1, the times 1.5, 1.2 and 1.4 leave 1.5, 1.2 and
    // 1.2.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    double genera = -1, genera_bare = -1;
    for (int round = 0; round < kRounds; ++round) {
        db.BeginTrans();
        best(genera_bare, bench::Seconds([&] {
                 // The list order matters: chart, groupings, top-level accounts, sub-accounts,
                 // then the mapping, so that a row exists before another refers to it. Keys are
                 // moved up by 900000: account 11801 becomes 911801 under parent 910001.
                 for (const QString& sql : bare)
                     exec(db, sql);
             }));
        // Takes the copies away again; the fixed keys from 900000 up could not be inserted a
        // second time otherwise.
        db.Rollback();
        db.BeginTrans();
        best(genera, bench::Seconds([&] {
                 // A selectable procedure does its work as its rows are fetched, so it goes
                 // through scalar, which reads the first row, and not through exec.
                 scalar(db, "SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(2, 'Bench', 2030, 1)");
             }));
        db.Rollback();
    }
    // No chart has been kept so far, so even one account here means that a rollback did not undo
    // its round.
    if (scalar(db, "SELECT COUNT(*) FROM CONTO_DI_MASTRO") != 0)
        bench::Fail("bench_charts", "the rounds left accounts behind");

    // ---- a chart with its registrations ----
    const long piano = scalar(db, "SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(2, 'Bench', 2030, 1)");
    if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1")
                       .arg(piano)) != kAccounts)
        bench::Fail("bench_charts", "the chart lacks accounts");
    // The registrations address accounts as this key plus 0 to 1999, which relies on the chart's
    // account keys being consecutive.
    const long primo = scalar(
        db, QStringLiteral("SELECT MIN(ID) FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1").arg(piano));
    // Registration R = 1 debits 122 to the account at offset 1 and credits 100 and 22 to those at
    // offsets 2 and 3, so it balances. The modulus wraps at the end: R = 1999 uses offsets 1999, 0
    // and 1. This gives 60,000 lines in all.
    exec(db,
         QStringLiteral(
             "EXECUTE BLOCK AS DECLARE R INTEGER = 1; BEGIN WHILE (R <= %1) DO BEGIN "
             "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
             "ID_SOCIETA, ID_PIANO_DEI_CONTI) VALUES (:R, :R, DATE '2030-01-01', 'Registrazione', "
             "'122', 2030, 1, %2); "
             "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
             "VALUES (:R, %3 + MOD(:R, %4), '122', '0'); "
             "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
             "VALUES (:R, %3 + MOD(:R + 1, %4), '0', '100'); "
             "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
             "VALUES (:R, %3 + MOD(:R + 2, %4), '0', '22'); "
             "R = R + 1; END END")
             .arg(kRegistrations)
             .arg(piano)
             .arg(primo)
             .arg(kAccounts));
    // Runs from the dependent rows to the chart itself. The parent links are cleared before the
    // accounts go, so no account still refers to another one being deleted.
    const QStringList keyed = {
        "DELETE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID_PIANO_DEI_CONTI = %1",
        "DELETE FROM CONTO_MAGAZZINO_MASTRO WHERE ID_PIANO_DEI_CONTI = %1",
        "UPDATE CONTO_DI_MASTRO SET ID_CONTO_PADRE = NULL WHERE ID_PIANO_DEI_CONTI = %1 AND ID_CONTO_PADRE "
        "IS NOT NULL",
        "DELETE FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1",
        "DELETE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID_PIANO_DEI_CONTI = %1",
        "DELETE FROM PIANO_DEI_CONTI WHERE ID = %1",
    };
    double elimina = -1, elimina_bare = -1;
    // A rolled-back removal leaves its undone versions for the next reader to sweep: each way
    // goes first in turn, and a full read sweeps the tables before each timing.
    const auto sweep = [&db] {
        // Firebird answers COUNT(*) by visiting the records, which is why a plain count is enough
        // to sweep a table.
        scalar(db, "SELECT COUNT(*) FROM ARTICOLOPD_MASTRO");
        scalar(db, "SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA");
        scalar(db, "SELECT COUNT(*) FROM CONTO_DI_MASTRO");
    };
    // Sweeps before the transaction and the clock start, so the cleaning up is not timed. The
    // rollback brings the chart back for the next removal.
    const auto bareRemoval = [&] {
        sweep();
        db.BeginTrans();
        best(elimina_bare, bench::Seconds([&] {
                 for (const QString& sql : keyed)
                     exec(db, sql.arg(piano));
             }));
        db.Rollback();
    };
    const auto procedureRemoval = [&] {
        sweep();
        db.BeginTrans();
        best(elimina, bench::Seconds([&] {
                 exec(db, QStringLiteral("EXECUTE PROCEDURE ELIMINA_PIANO_CONTI(%1)").arg(piano));
             }));
        // Must come before the rollback, which restores the lines. Only this chart has
        // registrations, so the whole table has to be empty.
        if (scalar(db, "SELECT COUNT(*) FROM ARTICOLOPD_MASTRO") != 0)
            bench::Fail("bench_charts", "the removal left lines behind");
        db.Rollback();
    };
    // Six rounds: as each way goes first in turn, an even number gives both the same share of
    // first places, three each.
    for (int round = 0; round < 2 * kRounds; ++round) {
        bench::InTurn(round, bareRemoval, procedureRemoval);
    }

    std::printf("accounts: %d\n", kAccounts);
    std::printf("registrations: %d\n", kRegistrations);
    std::printf("genera_s: %.3f\n", genera);
    std::printf("genera_bare_s: %.3f\n", genera_bare);
    std::printf("elimina_s: %.3f\n", elimina);
    std::printf("elimina_bare_s: %.3f\n", elimina_bare);
    // Procedure time over bare time: 0.300 s against 0.200 s prints 1.50.
    std::printf("genera_vs_bare: %.2f\n", genera / genera_bare);
    std::printf("elimina_vs_bare: %.2f\n", elimina / elimina_bare);
    return 0;
}
