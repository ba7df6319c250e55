// What a program holds of its connection when the server restarts under it and another
// statement attaches again: each holder works on the new connection or fails with the lost
// connection's error; none reaches the driver of the old one, none ends its rows early. Each
// holder runs in a process of its own (this program, one case), so that a crash fails its row
// of the table and not the whole program.
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CFieldExchange.h"
#include "platform/CRecordset.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <gtest/gtest.h>

namespace reattach_holders_test {

// Must stay below 1000: the keys have three digits, and their text order is the order of the
// numbers only while they all fit.
const int kRows = 300;
// The parent sets this variable to a holder's name; the child reads it to pick its case.
const char* const kHolderVariable = "CORVA_REATTACH_HOLDER";

// A recordset on two columns of CONFIGURAZIONE; the cases below set its filter and sort before
// they open it.
class CConfigurazioneRiga : public CRecordset {
public:
    explicit CConfigurazioneRiga(CDatabase* db) : CRecordset(db) {}
    QString m_CHIAVE;
    QString m_VALORE;
    QString GetDefaultSQL() override { return QStringLiteral("[CONFIGURAZIONE]"); }
    void DoFieldExchange(CFieldExchange* pFX) override {
        // The field type has to be set before the RFX calls, which bind according to it.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(pFX, "[CHIAVE]", m_CHIAVE, 255);
        RFX_Text(pFX, "[VALORE]", m_VALORE, 255);
    }
};

// key(7) is "prova/riga/007", the same form LPAD gives in the block that fills the table.
QString key(int i) {
    return QStringLiteral("prova/riga/%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The value of a key read on a connection of its own; "<assente>" when there is none.
QString storedValue(CTestFirebirdServer& server, const QString& path, const QString& chiave) {
    // A separate connection sees only what was committed, and does not disturb the state of the
    // one under test.
    CDatabase other;
    other.Open(server.Params(path));
    const QVariant v =
        CSqlStatement::Scalar(&other, "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?", {chiave});
    other.Close();
    return v.isValid() ? v.toString() : QStringLiteral("<assente>");
}

// A statement of the program after the restart: the first use finds the connection gone (told
// as a loss), the next one attaches again.
void anotherStatementAttachesAgain(CDatabase& db) {
    // Up to two losses are accepted: on attempts 0 and 1 the loop goes round again, on attempt 2
    // the check fails. A failed ASSERT ends only this function, so the caller has to ask
    // HasFatalFailure.
    for (int attempt = 0;; ++attempt) {
        try {
            // Changes no row, but has to reach the server, which is what shows whether the
            // connection is alive.
            db.ExecuteSQL(QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = VALORE WHERE 1 = 0"));
            return;
        } catch (const CDBException& e) {
            ASSERT_EQ(e.m_kind, CDBException::Kind::ConnectionLost) << e.m_strError.toStdString();
            ASSERT_LT(attempt, 2) << "the connection was not attached again";
        }
    }
}

// Passes only if `use` throws the lost connection's error with its standard text. Returning
// normally counts as a failure, which is how rows that end early are caught.
void expectLost(const std::function<void()>& use) {
    try {
        use();
        ADD_FAILURE() << "no error";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_kind, CDBException::Kind::ConnectionLost) << e.m_strError.toStdString();
        EXPECT_EQ(e.m_strError, CConnectionLoss::Text());
    }
}

// One holder: what it does before the restart, then after it, on the connection `db`.
struct Holder {
    // Also the value passed to the child, so it must be unique in the table.
    const char* name;
    // Leaves its holder in the globals below, because `after` is a separate function and gets only
    // the connection.
    std::function<void(CDatabase& db)> before;
    std::function<void(CDatabase& db, CTestFirebirdServer& server, const QString& path)> after;
};

// The holders live in these between the two steps.
std::unique_ptr<CConfigurazioneRiga> g_set;
std::unique_ptr<CSqlStatement> g_statement;
// Rows read so far by the cases that stop halfway; `after` goes on counting from it.
int g_read = 0;

// Built once and kept, so a pointer to one of its rows stays valid for the whole test.
const std::vector<Holder>& holders() {
    static const std::vector<Holder> table{
        {"RecordsetThatEdited",
         [](CDatabase& db) {
             g_set = std::make_unique<CConfigurazioneRiga>(&db);
             g_set->m_strFilter = QStringLiteral("[CHIAVE] = '%1'").arg(key(1));
             g_set->Open(CRecordset::snapshot);
             // One full edit before the restart, so the set has already written on the old
             // connection when it is used again.
             g_set->Edit();
             g_set->m_VALORE = QStringLiteral("prima");
             g_set->Update();
         },
         [](CDatabase&, CTestFirebirdServer& server, const QString& path) {
             // The set is not opened again: the edit starts from the row it held before the
             // restart.
             g_set->Edit();
             g_set->m_VALORE = QStringLiteral("dopo");
             g_set->Update();
             EXPECT_EQ(storedValue(server, path, key(1)), "dopo");
         }},
        {"RecordsetThatAdded",
         [](CDatabase& db) {
             g_set = std::make_unique<CConfigurazioneRiga>(&db);
             // Matches no row; the set is opened only to add.
             g_set->m_strFilter = QStringLiteral("1 = 0");
             g_set->Open(CRecordset::snapshot);
             g_set->AddNew();
             g_set->m_CHIAVE = QStringLiteral("prova/nuova/1");
             g_set->m_VALORE = QStringLiteral("1");
             g_set->Update();
         },
         [](CDatabase&, CTestFirebirdServer& server, const QString& path) {
             g_set->AddNew();
             g_set->m_CHIAVE = QStringLiteral("prova/nuova/2");
             g_set->m_VALORE = QStringLiteral("2");
             g_set->Update();
             // The row added before the restart must still be there, next to the one added after
             // it.
             EXPECT_EQ(storedValue(server, path, "prova/nuova/1"), "1");
             EXPECT_EQ(storedValue(server, path, "prova/nuova/2"), "2");
         }},
        {"HeldWriteStatement",
         [](CDatabase& db) {
             g_statement = std::make_unique<CSqlStatement>(
                 &db, QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = ? WHERE CHIAVE = ?"));
             // The result is the number of rows changed: one key, one row.
             EXPECT_EQ(g_statement->Run({QStringLiteral("prima"), key(2)}), 1);
         },
         [](CDatabase&, CTestFirebirdServer& server, const QString& path) {
             // The same statement object, with no new preparation by the caller, has to work on
             // the new connection.
             EXPECT_EQ(g_statement->Run({QStringLiteral("dopo"), key(2)}), 1);
             EXPECT_EQ(storedValue(server, path, key(2)), "dopo");
         }},
        {"HeldReadStatement",
         [](CDatabase& db) {
             g_statement = std::make_unique<CSqlStatement>(
                 &db, QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"));
             ASSERT_TRUE(g_statement->First({key(3)}));
         },
         [](CDatabase&, CTestFirebirdServer&, const QString&) {
             ASSERT_TRUE(g_statement->First({key(3)}));
             // The filling block stored the counter as the value, so key 3 holds "3".
             EXPECT_EQ(g_statement->Value(0).toString(), "3");
         }},
        {"HeldReadHalfRead",
         [](CDatabase& db) {
             g_statement = std::make_unique<CSqlStatement>(
                 &db,
                 QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'prova/riga/' "
                                "ORDER BY CHIAVE"));
             g_statement->Open();
             // Ten rows are read and 290 left, so the restart falls in the middle of the result.
             for (g_read = 0; g_read < 10; ++g_read)
                 ASSERT_TRUE(g_statement->Next());
         },
         [](CDatabase&, CTestFirebirdServer&, const QString&) {
             // Rows already fetched may still come, then the loss must be thrown. If Next() just
             // returned false, the loop would end quietly and expectLost would report it.
             expectLost([] {
                 while (g_statement->Next())
                     ++g_read;
             });
             // The error came before the last row, not after a complete read.
             EXPECT_LT(g_read, kRows);
             // (run again, it reads every row)
             int all = 0;
             // Opening again starts from the first row on the new connection, so the count begins
             // at zero.
             g_statement->Open();
             while (g_statement->Next())
                 ++all;
             EXPECT_EQ(all, kRows);
         }},
        {"ForwardOnlySetHalfRead",
         [](CDatabase& db) {
             g_set = std::make_unique<CConfigurazioneRiga>(&db);
             g_set->m_strFilter = QStringLiteral("[CHIAVE] STARTING WITH 'prova/riga/'");
             g_set->m_strSort = QStringLiteral("[CHIAVE]");
             g_set->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
             // Open already stands on the first row, so the count starts at 1: nine moves later
             // the set is on the tenth row and g_read is 10.
             for (g_read = 1; g_read < 10; ++g_read)
                 g_set->MoveNext();
             ASSERT_FALSE(g_set->IsEOF());
         },
         [](CDatabase&, CTestFirebirdServer&, const QString&) {
             expectLost([] {
                 // Leaving this loop normally means the set claimed its end without an error; the
                 // failure below then tells how many rows had come.
                 for (g_set->MoveNext(); !g_set->IsEOF(); g_set->MoveNext())
                     ++g_read;
                 ADD_FAILURE() << "end of rows after " << g_read << " rows of " << kRows;
             });
             EXPECT_LT(g_read, kRows);
             // After the loss the set is not closed and opened: Requery alone must bring all the
             // rows back from the first.
             g_set->Requery();
             int all = 0;
             for (; !g_set->IsEOF(); g_set->MoveNext())
                 ++all;
             EXPECT_EQ(all, kRows);
         }},
        {"SnapshotSetHalfRead",
         [](CDatabase& db) {
             g_set = std::make_unique<CConfigurazioneRiga>(&db);
             g_set->m_strFilter = QStringLiteral("[CHIAVE] STARTING WITH 'prova/riga/'");
             g_set->m_strSort = QStringLiteral("[CHIAVE]");
             g_set->Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
             for (g_read = 1; g_read < 10; ++g_read)
                 g_set->MoveNext();
         },
         [](CDatabase&, CTestFirebirdServer&, const QString&) {
             // Unlike the forward-only set, a snapshot must go on to its end without an error: the
             // 10 rows counted before the restart and the 290 after it make 300.
             for (g_set->MoveNext(); !g_set->IsEOF(); g_set->MoveNext())
                 ++g_read;
             EXPECT_EQ(g_read, kRows);
         }},
    };
    return table;
}

// The case a child process runs: the holder named by the environment, across a restart.
TEST(ReattachHolders, DISABLED_OneHolderInAProcessOfItsOwn) {
    // Run by hand without the variable, the name is empty, matches no holder and stops the test at
    // the ASSERT below.
    const QString name = qEnvironmentVariable(kHolderVariable);
    const Holder* holder = nullptr;
    for (const Holder& h : holders())
        if (name == QLatin1String(h.name))
            holder = &h;
    ASSERT_TRUE(holder) << name.toStdString();
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    // Takes the message boxes that come up during the case, so that none waits for a user in the
    // child.
    CMessageBoxResponder messages;
    CDatabase db;
    db.Open(server.Params(path));
    // One block inserts keys 001 to 300 in a single call, each with its own number as the value.
    db.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/riga/' || "
                                 "LPAD(:I, 3, '0'), :I); I = I + 1; END END")
                      .arg(kRows));

    holder->before(db);
    // A fatal failure inside `before` leaves only that function; without this check the test would
    // go on with a holder that is not ready.
    if (HasFatalFailure())
        return;
    // The database stays open on the client's side while the server goes away, so the holder still
    // belongs to the old connection.
    server.StopServer();
    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // This statement, not the holder, finds the loss and attaches again, so the holder meets a
    // connection changed behind its back.
    anotherStatementAttachesAgain(db);
    if (HasFatalFailure())
        return;
    holder->after(db, server, path);
    // The holders are globals and would outlive `db`, a local they were built on, so they go
    // before it is closed.
    g_set.reset();
    g_statement.reset();
    db.Close();
    CConnectionLoss::Restored();
}

// Runs this same program once for each holder and judges it by how the process ended and what it
// printed. A failed EXPECT lets the next holder run; a failed ASSERT stops the table.
TEST(ReattachHolders, EachHolderWorksAgainOrFailsAsALostConnectionAndNeverCrashes) {
    for (const Holder& holder : holders()) {
        SCOPED_TRACE(holder.name);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHolderVariable), QString::fromLatin1(holder.name));
        // (the child writes no report over this process's)
        environment.remove(QStringLiteral("GTEST_OUTPUT"));
        child.setProcessEnvironment(environment);
        // Both streams in one text, so a failure shows the child's messages in full.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child's case is disabled so that a normal run skips it; it takes both options to run
        // it, and it alone.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=ReattachHolders.DISABLED_OneHolderInAProcessOfItsOwn")});
        // -1 waits without a limit: starting a server twice has no fixed duration.
        ASSERT_TRUE(child.waitForStarted(-1));
        ASSERT_TRUE(child.waitForFinished(-1));
        const QString output = QString::fromLocal8Bit(child.readAll());
        // A crash shows here, failed checks in the exit code below.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // An exit code of 0 is not enough: a filter that matches no test also ends with 0.
        EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

} // namespace reattach_holders_test
