// Two tills on a server that stops under them: a save while the server is down fails whole
// with one Italian message and takes no number; once the server is back both tills save again
// with the next numbers, the idle one too, and no save was half made.
#include "WarehouseFixture.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "dblib/Decimal.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace connection_loss_save_test {

constexpr long kVendita = 210;

// A sale of one line, numbered as the till proposes it.
std::unique_ptr<CDomainDocumentoMagazzino> sale(CDatabase& db, int i) {
    auto d = std::make_unique<CDomainDocumentoMagazzino>(&db);
    d->SetCausale(kVendita);
    d->Set_NUMERO(d->GeneraNumeroDocumento());
    CDomainVoceDocumentoMagazzino line(&db);
    line.Set_ID_ARTICOLO(QStringLiteral("ART%1").arg(i));
    line.Set_QUANTITA(Decimal(1));
    line.Set_PREZZO_PZ(Decimal(i + 1));
    line.Set_ID_IVA(QStringLiteral("22"), true);
    d->Fwd_DETTAGLIO_Add(&line);
    d->Ricalcola_TOTALI();
    return d;
}

TEST(TillsOnARestartedServer, ASaveWhileTheServerIsDownFailsWholeAndBothTillsSaveOnceItIsBack) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CConnectionLoss::Restored();
    CDatabase saving, idle;
    saving.Open(server.Params(path));
    idle.Open(server.Params(path));
    saving.ExecuteSQL(
        "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
    CLoggedUser user;
    user.SetIDSOCIETA(warehouse_test::Company(saving));
    user.SetIDSEDEFATTURAZIONE(warehouse_test::Site(saving));
    user.SetIDSEDESOCIETA(warehouse_test::Site(saving));
    CLoggedUser::SetCurrent(user);
    warehouse_test::Causal(saving, kVendita);
    const int year = QDate::currentDate().year();
    warehouse_test::Progressive(saving, "VE", year, " ", 1, {kVendita});
    CConfigReader::SetApplicationDatabase(&saving);
    CMessageBoxResponder messages;

    // Each till has saved before (its statements are prepared and kept).
    ASSERT_TRUE(sale(saving, 0)->DB_AddNew());
    ASSERT_TRUE(sale(idle, 1)->DB_AddNew());
    ASSERT_EQ(messages.Count(), 0) << messages.LastText().toStdString();

    // A sale made ready, then the server stops: its save fails whole, twice, told once.
    auto pending = sale(saving, 2);
    const long proposed = pending->Get_NUMERO();
    EXPECT_EQ(proposed, 3);
    server.StopServer();
    EXPECT_FALSE(pending->DB_AddNew());
    EXPECT_EQ(pending->Get_ID(), -1);
    EXPECT_EQ(pending->Get_NUMERO(), proposed);
    EXPECT_FALSE(pending->DB_AddNew());
    EXPECT_FALSE(saving.IsInTransaction());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.LastText(), CConnectionLoss::Text());

    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // The same sale saves now, and the idle till's first save after the restart too.
    EXPECT_TRUE(pending->DB_AddNew());
    EXPECT_EQ(pending->Get_NUMERO(), proposed);
    auto next = sale(idle, 3);
    EXPECT_TRUE(next->DB_AddNew());
    EXPECT_EQ(next->Get_NUMERO(), 4);
    EXPECT_EQ(messages.Count(), 1) << messages.LastText().toStdString();

    // Four sales, four numbers, one line each: nothing half saved, no number twice.
    EXPECT_EQ(warehouse_test::Count(saving, "SELECT ID FROM DOCUMENTO"), 4);
    EXPECT_EQ(warehouse_test::Count(saving, "SELECT DISTINCT NUMERO FROM DOCUMENTO"), 4);
    EXPECT_EQ(warehouse_test::Count(saving, "SELECT ID FROM VOCI_DOCUMENTO"), 4);
    EXPECT_EQ(warehouse_test::NextNumber(saving, "VE", year), 5);
    CConfigReader::SetApplicationDatabase(nullptr);
    saving.Close();
    idle.Close();
    CConnectionLoss::Restored();
}

} // namespace connection_loss_save_test
