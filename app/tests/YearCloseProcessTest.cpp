// The year close across processes, on a Firebird server of the test's own: a close killed
// with SIGKILL before its commit changes nothing, and two workstations closing the same
// company at once close it once.
#include "CProcessVerificaAperturaAnnuale.h"
#include "YearCloseTestArea.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/HangLimit.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own server, a private copy of the template database and a settings file
// naming both. The closes run in child processes, while m_db only prepares the data and reads back
// what the children left.
class YearCloseProcesses : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        m_server = std::make_unique<CTestFirebirdServer>();
        ASSERT_TRUE(m_server->IsRunning()) << m_server->Error().toStdString();
        m_path = m_server->CopyTemplateDatabase();
        m_db.Open(m_server->Params(m_path));
        YearCloseTestArea::PrepareDatabase(m_db);
        m_db.ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 0");
        // Just these three modules stay active. A completed close then leaves four rows in
        // T_RIPORTO, the number both tests look for.
        m_db.ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (4, 8, 22)");
        // One arg() call fills all five markers together, so a value that itself contains a
        // percent sign and a digit is not substituted again.
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=client\ndbhost=%1\ndatabase=%2\n"
                                "dbusername=%3\ndbpassword=%4\nRootDirectory=%5\n")
                     .arg(m_server->HostAndPort(), m_path, m_server->User(), m_server->Password(), home())
                     .toUtf8());
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave children running. They must end before
        // the server they are connected to goes away.
        for (auto& p : m_children)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kHangLimitMs);
            }
        m_children.clear();
        m_db.Close();
        m_server.reset();
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }
    // The returned pointer is borrowed: m_children owns the process until TearDown. Merged
    // channels put error output into readAll() as well. A start failure is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QProcess* child(const QString& mode) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(CORVA_YEAR_CLOSE_CHILD), {mode});
        EXPECT_TRUE(p->waitForStarted(kHangLimitMs));
        m_children.push_back(std::move(p));
        return m_children.back().get();
    }
    // A failed query and a query without rows both give "<error>", which no expected value
    // matches.
    QString scalar(const QString& sql) {
        QSqlQuery q(m_db.Connection());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<error>");
        return q.value(0).toString().trimmed();
    }

    std::unique_ptr<CTestFirebirdServer> m_server;
    QString m_path;
    CDatabase m_db;
    std::vector<std::unique_ptr<QProcess>> m_children;
};

} // namespace

TEST_F(YearCloseProcesses, KilledBeforeTheCommitChangesNothing) {
    QProcess* p = child("attesa");
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // The output is accumulated because the marker may arrive in pieces. The loop also ends when
    // the child exits or the time limit passes, and the ASSERT then prints what was read.
    while (!out.contains("PRONTO") && timer.elapsed() < kHangLimitMs && p->state() != QProcess::NotRunning) {
        p->waitForReadyRead(1000);
        out += p->readAll();
    }
    ASSERT_TRUE(out.contains("PRONTO")) << out.toStdString();
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    ASSERT_TRUE(p->waitForFinished(kHangLimitMs));
    // CrashExit shows that the signal ended the child, not a normal exit.
    EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    // Nothing carried, nothing opened: the next start offers the close again.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_RIPORTO"), "0");
    EXPECT_EQ(CProcessVerificaAperturaAnnuale::LeggiConteggio(&m_db, 1, 2026), 0);
    // And the company is free again: a close now goes through.
    QProcess* again = child("gara");
    ASSERT_TRUE(again->waitForFinished(kHangLimitMs));
    EXPECT_TRUE(again->readAll().contains("ESITO 1"));
    EXPECT_EQ(CProcessVerificaAperturaAnnuale::LeggiConteggio(&m_db, 1, 2026), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_RIPORTO"), "4");
}

TEST_F(YearCloseProcesses, TwoWorkstationsCloseOnce) {
    // Both children are started before either is waited for, so their closes can overlap.
    QProcess* a = child("gara");
    QProcess* b = child("gara");
    ASSERT_TRUE(a->waitForFinished(kHangLimitMs));
    ASSERT_TRUE(b->waitForFinished(kHangLimitMs));
    const QString outA = QString::fromUtf8(a->readAll());
    const QString outB = QString::fromUtf8(b->readAll());
    // The sum is 2 if both closed and 0 if neither did; both are failures.
    const int closed = int(outA.contains("ESITO 1")) + int(outB.contains("ESITO 1"));
    EXPECT_EQ(closed, 1) << outA.toStdString() << "\n" << outB.toStdString();
    const QString loser = outA.contains("ESITO 1") ? outB : outA;
    // The other closes nothing: told the close is running elsewhere, or asked about the year
    // already closed (and answering No).
    EXPECT_TRUE(loser.contains("La chiusura dell'anno è in corso su un'altra postazione") ||
                loser.contains("è già stato chiuso"))
        << loser.toStdString();
    // A second close would have raised the count to 2.
    EXPECT_EQ(scalar("SELECT CONTEGGIO FROM APERTURA_ANNUALE WHERE ID_SOCIETA = 1 AND ANNO = 2026"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_RIPORTO"), "4");
}
