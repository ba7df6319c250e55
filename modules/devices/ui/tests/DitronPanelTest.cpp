// The cash-register panel with the Ditron driver over the register model: the sales read back
// on the panel's worker reach the panel's own connection, where the sales window reads them.
#include "devices/tests/SalesRows.h"
#include "devices/tools/CDitronModel.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Drives the cash-register panel against a simulated Ditron register reached over local TCP, by
// clicking its own buttons. The simulator gets its canned reply lines first and listens before the
// panel connects. The panel then reads article sales and department sales, and closes. The outcome
// is checked through the recorded message boxes and through rows read on the same database object
// the panel was given.
TEST(DitronPanelTest, SalesReadBackOnTheWorkerReachThePanelsConnection) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previous = qgetenv("CORVABIZ_HOME");
    // The variable is redirected to the temporary folder before the database and the simulator are
    // built, and put back at the end.
    qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
    CTestDatabase test;
    CDatabase& db = test.db();
    SeedSalesReadBack(db);
    CDeviceSimulator sim;
    QString error;
    ASSERT_TRUE(sim.SetMode("ditron", &error)) << error.toStdString();
    // The cast relies on SetMode("ditron") having succeeded just above.
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    reg.SetVendite({"800123456789,1,2,3,4,5,6,7,000002500,000000375"});
    reg.SetReparti({"0000001REP=4, QTY=2, TOT=9.90"});
    ASSERT_TRUE(sim.StartTcp(0, &error)) << error.toStdString();
    CMessageBoxResponder responder;
    {
        CDlgControlloCassa dlg(nullptr, &db);
        dlg.SetType("ditronzip");
        dlg.SetPostazione("Cassa 1");
        dlg.SetPorta(1);
        // Port 0 was requested, so the number actually in use has to be asked of the simulator.
        dlg.SetParametri(QStringLiteral("tcp=127.0.0.1:%1").arg(sim.TcpPort()));
        dlg.OnInitDialog();
        static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_CONNETTI))->click();
        // Without an open driver the two reads below would have nothing to talk to, so the test
        // stops here.
        ASSERT_TRUE(dlg.GetStampante() && dlg.GetStampante()->IsOpen());
        static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_LEGGI_VENDITE))->click();
        static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_VENDITE_REPARTI))->click();
        static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_CHIUDI))->click();
    }
    sim.Stop();
    QStringList texts;
    for (const auto& r : responder.Requests())
        texts << r.text;
    EXPECT_TRUE(texts.contains("Acquisizione vendite terminato: tutto OK")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("Acquisizione vendite per reparto terminato: tutto OK"));
    // The register sends bare digits: 000002500 is stored with three decimals as 000002.500, and
    // 000000375 with two as 0000003.75.
    EXPECT_EQ(SalesRows(db, "VENDITA_MISURATORE"), "A1 000002.500 0000003.75");
    // The department number is padded to two digits, so REP=4 becomes 04, while quantity and total
    // stay as sent.
    EXPECT_EQ(SalesRows(db, "VENDITA_REPARTO_MISURATORE"), "04 2 9.90");
    qputenv("CORVABIZ_HOME", previous);
}
