// A server restarted under open connections: each failure is told once, in Italian; the
// connection attaches again at its next use once the server answers; what was not committed
// is not there.
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace connection_loss_test {

QString scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<errore> ") + q.lastError().text();
    return q.value(0).toString().trimmed();
}

// Runs fn, which must fail for the lost connection; shows its error as a window's catch does.
void failsLost(const std::function<void()>& fn) {
    try {
        fn();
        ADD_FAILURE() << "no error";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_kind, CDBException::Kind::ConnectionLost) << e.m_strError.toStdString();
        EXPECT_EQ(e.m_strError, CConnectionLoss::Text());
        AfxMessageBox(e.m_strError, MB_ICONSTOP);
    }
}

class ConnectionLoss : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.IsRunning()) << m_server.Error().toStdString();
        m_path = m_server.CopyTemplateDatabase();
        ASSERT_FALSE(m_path.isEmpty());
        CConnectionLoss::Restored();
    }
    void TearDown() override { CConnectionLoss::Restored(); }
    CTestFirebirdServer m_server;
    QString m_path;
    CMessageBoxResponder m_messages;
};

TEST_F(ConnectionLoss, ARestartIsToldOnceAndEachConnectionAttachesAgainAtItsNextUse) {
    CDatabase till, office;
    till.Open(m_server.Params(m_path));
    office.Open(m_server.Params(m_path));
    const QString read = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS");
    {
        auto kept = till.KeptRead(read);
        ASSERT_TRUE(kept);
        kept->close();
    }
    EXPECT_NE(scalar(office, "SELECT 1 FROM RDB$DATABASE"), "<errore>");

    m_server.StopServer();
    // Every statement of each connection fails, as a screen's reads and writes do in a row.
    for (int i = 0; i < 5; ++i) {
        failsLost([&] {
            till.ExecuteSQL(QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = VALORE WHERE 1 = 0"));
        });
        failsLost([&] { till.BeginTrans(); });
        failsLost([&] {
            auto st = office.ReadStatement(read);
            st->exec({});
        });
    }
    // A bare query of the driver says the same in English: told as the others are.
    {
        QSqlQuery q(office.Connection());
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
        AfxMessageBox(q.lastError().text());
    }
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), CConnectionLoss::Text());
    EXPECT_FALSE(till.IsInTransaction());

    ASSERT_TRUE(m_server.StartAgain()) << m_server.Error().toStdString();
    // The next use attaches again: the kept statement of the old connection is gone, the
    // connection works for reads, bare queries and writes.
    till.ExecuteSQL(QStringLiteral(
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/riattacco', '1') "
        "MATCHING (CHIAVE)"));
    EXPECT_EQ(scalar(office, "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'prova/riattacco'"), "1");
    {
        auto st = till.ReadStatement(read);
        st->exec({});
        st->close();
    }
    EXPECT_EQ(m_messages.Count(), 1);

    // A later loss is told again, once.
    m_server.StopServer();
    failsLost([&] { office.ExecuteSQL(QStringLiteral("DELETE FROM CONFIGURAZIONE WHERE 1 = 0")); });
    failsLost([&] { office.ExecuteSQL(QStringLiteral("DELETE FROM CONFIGURAZIONE WHERE 1 = 0")); });
    EXPECT_EQ(m_messages.Count(), 2);
    ASSERT_TRUE(m_server.StartAgain());
    EXPECT_EQ(scalar(office, "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'prova/riattacco'"), "1");
    till.Close();
    office.Close();
}

TEST_F(ConnectionLoss, AWriteInFlightIsNotThereAfterTheRestartAndTheNextOneIsWhole) {
    CDatabase db;
    db.Open(m_server.Params(m_path));
    db.BeginTrans();
    db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/a', '1')"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/b', '2')"));
    m_server.StopServer();
    failsLost([&] {
        db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/c', '3')"));
    });
    failsLost([&] { db.CommitTrans(); });
    EXPECT_FALSE(db.IsInTransaction());
    EXPECT_EQ(m_messages.Count(), 1);
    ASSERT_TRUE(m_server.StartAgain());

    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'prova/'"), "0");
    db.BeginTrans();
    db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/a', '1')"));
    db.CommitTrans();
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'prova/'"), "1");
    EXPECT_EQ(m_messages.Count(), 1);

    // The engine undoes a transaction with its connection: a caller's undo has nothing left to
    // do and does not fail (it runs in catch blocks and destructors).
    db.BeginTrans();
    db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/b', '2')"));
    m_server.StopServer();
    failsLost([&] {
        db.ExecuteSQL(QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/c', '3')"));
    });
    EXPECT_NO_THROW(db.Rollback());
    EXPECT_FALSE(db.IsInTransaction());
    EXPECT_EQ(m_messages.Count(), 2);
    ASSERT_TRUE(m_server.StartAgain());
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'prova/'"), "1");
    db.Close();
}

TEST(ConnectionLossText, TheEngineTextsOfAGoneConnectionAreToldInItalian) {
    struct Case {
        const char* engine;
        bool lost;
    };
    const Case cases[] = {
        {"Error writing data to the connection. - send_packet/send", true},
        {"Error reading data from the connection.", true},
        {"connection shutdown", true},
        {"Unable to complete network request to host \"127.0.0.1\". - Failed to establish a connection.",
         true},
        {"connection lost to database", true},
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"", false},
        {"Dynamic SQL Error - SQL error code = -204 - Table unknown - PIPPO", false},
    };
    for (const Case& c : cases) {
        const CDBException e = CDatabase::EngineException(-902, QString::fromUtf8(c.engine));
        EXPECT_EQ(e.m_kind == CDBException::Kind::ConnectionLost, c.lost) << c.engine;
        EXPECT_EQ(e.m_strError == CConnectionLoss::Text(), c.lost) << c.engine;
        if (c.lost) {
            EXPECT_EQ(e.m_strEngineError, QString::fromUtf8(c.engine));
        }
    }
}

} // namespace connection_loss_test
