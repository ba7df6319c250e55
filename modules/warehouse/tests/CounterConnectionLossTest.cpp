// A till on a server that stops under it: the sale being closed is not saved and is told once,
// in Italian; closing again while the server is down neither ends the program nor saves; once
// the server is back the same sale closes and is numbered after the last one.
#include "CounterFixture.h"
#include "CounterRegisterFixture.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include <QFile>
#include <QPushButton>

namespace counter_connection_loss_test {

using namespace counter_closing_test;

class CounterOnAServer : public CounterClosing {
protected:
    void SetUp() override {
        CounterClosing::SetUp();
        ASSERT_TRUE(m_server.IsRunning()) << m_server.Error().toStdString();
        // The fixture's database, with its rows, served by the test server.
        const QString file = params().path;
        db().Close();
        m_path = m_server.Folder() + QStringLiteral("/banco.fdb");
        ASSERT_TRUE(QFile::copy(file, m_path));
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_till.Open(m_server.Params(m_path));
        CConfigReader::SetApplicationDatabase(&m_till);
        CConnectionLoss::Restored();
    }
    void TearDown() override {
        CConfigReader::SetApplicationDatabase(nullptr);
        m_till.Close();
        db().Open(params());
        CConnectionLoss::Restored();
        CounterClosing::TearDown();
    }
    // The till's screen with Pasta and Olio scanned, its closing dialog paid in cash, receipt.
    std::unique_ptr<CClosingDesk> tillSale() {
        auto d = std::make_unique<CClosingDesk>(nullptr, &m_till);
        d->SetOperation(eOperationInsert);
        d->Create(CChildDesk::IDD, &m_host);
        m_host.resize(1000, 700);
        d->resize(1000, 700);
        m_host.show();
        d->show();
        QApplication::processEvents();
        d->ClearControls();
        scan(*d, "A");
        scan(*d, "B");
        d->m_answer = [](CDlgChiusuraVendita& dlg) {
            for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
                if (dlg.m_List->GetItemData(r, 0) == 1)
                    dlg.m_List->EditItemText(r, 1, QStringLiteral("20"));
            dlg.m_btnScontrino->click();
            return dlg.OnEventOK() ? IDOK : IDCANCEL;
        };
        return d;
    }
    // Closes the sale as the cashier does, with the screen's button.
    static void close(CClosingDesk& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Chiudi vendita [F4]")) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no closing button";
    }
    QString tillValue(const char* sql) {
        const QList<QVariantList> r = counter_sql::Righe(&m_till, QString::fromLatin1(sql), {});
        return r.isEmpty() ? QString() : r[0][0].toString().trimmed();
    }

    CTestFirebirdServer m_server;
    QString m_path;
    CDatabase m_till;
};

TEST_F(CounterOnAServer, ASaleClosedWhileTheServerIsDownIsToldOnceAndClosesOnceItIsBack) {
    auto first = tillSale();
    close(*first);
    ASSERT_EQ(tillValue("SELECT COUNT(*) FROM DOCUMENTO"), "1") << texts().join('\n').toStdString();
    m_boxes.Clear();

    auto d = tillSale();
    m_server.StopServer();
    close(*d);
    close(*d);
    ASSERT_EQ(m_boxes.Count(), 1) << texts().join('\n').toStdString();
    EXPECT_EQ(m_boxes.LastText(), CConnectionLoss::Text());
    EXPECT_EQ(g_printer.calls.size(), 1) << g_printer.calls.join('\n').toStdString();

    ASSERT_TRUE(m_server.StartAgain()) << m_server.Error().toStdString();
    close(*d);
    EXPECT_EQ(m_boxes.Count(), 1) << texts().join('\n').toStdString();
    EXPECT_EQ(g_printer.calls.size(), 2);
    EXPECT_EQ(tillValue("SELECT COUNT(*) FROM DOCUMENTO"), "2");
    EXPECT_EQ(tillValue("SELECT COUNT(DISTINCT NUMERO) FROM DOCUMENTO"), "2");
    EXPECT_EQ(tillValue("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), "4");
}

TEST_F(CounterOnAServer, ASaleWhoseServerStopsAsItIsSavedIsNotSavedAndClosesOnceTheServerIsBack) {
    auto d = tillSale();
    // The server stops once the cashier confirmed the payment, as the sale is being saved.
    const auto pay = d->m_answer;
    d->m_answer = [this, pay](CDlgChiusuraVendita& dlg) {
        const int answer = pay(dlg);
        m_server.StopServer();
        return answer;
    };
    close(*d);
    ASSERT_EQ(m_boxes.Count(), 1) << texts().join('\n').toStdString();
    EXPECT_EQ(m_boxes.LastText(), CConnectionLoss::Text());
    EXPECT_TRUE(g_printer.calls.isEmpty()) << g_printer.calls.join('\n').toStdString();

    ASSERT_TRUE(m_server.StartAgain()) << m_server.Error().toStdString();
    d->m_answer = pay;
    close(*d);
    EXPECT_EQ(m_boxes.Count(), 1) << texts().join('\n').toStdString();
    EXPECT_EQ(g_printer.calls.size(), 1);
    EXPECT_EQ(tillValue("SELECT COUNT(*) FROM DOCUMENTO"), "1");
    EXPECT_EQ(tillValue("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), "2");
    EXPECT_EQ(tillValue("SELECT COUNT(*) FROM PAGAMENTO_BANCO"), "1");
}

} // namespace counter_connection_loss_test
