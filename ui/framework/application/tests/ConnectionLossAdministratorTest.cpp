// The program's connection on a server that restarts: the loss is told once; at the next turn
// of the event loop the connection attaches again, asking "Riprovare?" while the server does not
// answer; "No" closes the program's window.
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CWinApp.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QApplication>
#include <QMainWindow>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace connection_loss_administrator_test {

class LossRegistry : public CRegistryAdministrator {
public:
    LossRegistry() = default;
};

class LossConnection : public CConnectionAdministrator {
public:
    explicit LossConnection(CRegistryAdministrator& r) : CConnectionAdministrator(r) {}
};

class ProgramConnectionLoss : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ASSERT_TRUE(m_server.IsRunning()) << m_server.Error().toStdString();
        const QString path = m_server.CopyTemplateDatabase();
        ASSERT_FALSE(path.isEmpty());
        writeIni(QStringLiteral("[Default]\nCfg=Server\n[Server]\nModo=server\ndbhost=%1\ndatabase=%2\n"
                                "dbusername=%3\ndbpassword=%4\n")
                     .arg(m_server.HostAndPort(), path, m_server.User(), m_server.Password())
                     .toUtf8());
        ASSERT_TRUE(m_registry.Initialize());
        m_connection = std::make_unique<LossConnection>(m_registry);
        ASSERT_TRUE(m_connection->Connect(QString()));
        CConnectionLoss::Restored();
        // Every message is recorded; the question to try again is answered by the test.
        m_previous = CMessageBoxService::SetHandler([this](const MessageBoxRequest& r) {
            m_texts << CMessageBoxService::PlainText(r.text);
            if (!r.text.contains(QStringLiteral("Riprovare il collegamento")))
                return CMessageBoxService::DefaultAnswer(r);
            return m_retry ? m_retry() : IDNO;
        });
    }
    void TearDown() override {
        CMessageBoxService::SetHandler(m_previous);
        m_connection.reset();
        CConnectionLoss::Restored();
        SettingsFixture::TearDown();
    }
    // A statement of a window: its failure reaches the user as a window's slot tells it.
    void action() {
        CExceptionReport::Guard(nullptr, [this] {
            m_connection->GetDatabase()->ExecuteSQL(
                QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = VALORE WHERE 1 = 0"));
        });
    }
    QString scalar(const char* sql) {
        QSqlQuery q(m_connection->GetDatabase()->Connection());
        if (!q.exec(QString::fromLatin1(sql)) || !q.next())
            return QStringLiteral("<errore>");
        return q.value(0).toString().trimmed();
    }

    CTestFirebirdServer m_server;
    LossRegistry m_registry;
    std::unique_ptr<LossConnection> m_connection;
    MessageBoxHandler m_previous;
    QStringList m_texts;
    std::function<int()> m_retry;
};

TEST_F(ProgramConnectionLoss, ToldOnceThenAttachedAgainWhenTheUserRetriesWithTheServerBack) {
    ASSERT_EQ(scalar("SELECT 1 FROM RDB$DATABASE"), "1");
    m_server.StopServer();
    int asked = 0;
    m_retry = [&] {
        // The first time the server is still down; by the second it is back.
        if (++asked == 2) {
            EXPECT_TRUE(m_server.StartAgain()) << m_server.Error().toStdString();
        }
        return IDYES;
    };
    for (int i = 0; i < 5; ++i)
        action();
    ASSERT_EQ(m_texts.size(), 1) << m_texts.join('\n').toStdString();
    EXPECT_EQ(m_texts[0], CConnectionLoss::Text());
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m_texts.size(), 3) << m_texts.join('\n').toStdString();
    // Attached again: statements run, nothing more is told.
    EXPECT_EQ(scalar("SELECT 1 FROM RDB$DATABASE"), "1");
    action();
    EXPECT_EQ(m_texts.size(), 3) << m_texts.join('\n').toStdString();
}

TEST_F(ProgramConnectionLoss, NoClosesTheProgramWindow) {
    QMainWindow main;
    main.show();
    m_server.StopServer();
    action();
    action();
    ASSERT_EQ(m_texts.size(), 1);
    QApplication::processEvents();
    ASSERT_EQ(m_texts.size(), 2) << m_texts.join('\n').toStdString();
    EXPECT_EQ(m_texts[1],
              QStringLiteral("Il server della base dati non risponde.\n\nRiprovare il collegamento? "
                             "Scegliendo \"No\" il programma si chiude."));
    EXPECT_FALSE(main.isVisible());
}

// The program routes every box through its application object, which shows it through the
// message function again: the loss is still shown, once.
TEST(ProgramBoxOfALoss, TheRoutedBoxIsShownOnce) {
    CMessageBoxResponder boxes;
    CConnectionLoss::Restored();
    {
        CWinApp app("corvaBiz");
        AfxMessageBox(QStringLiteral("Error writing data to the connection."), MB_ICONSTOP);
        AfxMessageBox(CConnectionLoss::Text(), MB_ICONSTOP);
        AfxMessageBox(QStringLiteral("Si è verificato un errore imprevisto:\n\n") + CConnectionLoss::Text());
    }
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), CConnectionLoss::Text());
    CConnectionLoss::Restored();
}

} // namespace connection_loss_administrator_test
