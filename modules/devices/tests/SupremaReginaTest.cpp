// The Suprema driver against the simulator's Suprema printer on a pseudo-terminal: the port
// and its speed, the exchange of each line, a printer that falls silent, noise on the line.
#include "AutomationFixture.h"
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleSupremaRegina.h"
#include "devices/tools/CSupremaModel.h"

namespace {

class Suprema : public CStampanteFiscaleSupremaRegina {
public:
    using CStampanteFiscaleSupremaRegina::CStampanteFiscaleSupremaRegina;
    COkInterf* Library() const { return m_pLibrary; }
    void SetLineTimeout(int ms) { m_nLineTimeoutMs = ms; }
};

} // namespace

class SupremaReginaTest : public AutomationFixture {
protected:
    std::unique_ptr<Suprema> open(const QString& faults = {}) {
        return openDriver<Suprema>("suprema", faults);
    }
    CSupremaModel& printer() { return *static_cast<CSupremaModel*>(m_sim->Model()); }
    void threeLines() {
        document(1, {{"PANE", "1", "2.00", "0"}, {"LATTE", "2", "1.50", "0"}, {"UOVA", "1", "3.00", "0"}});
    }
};

TEST_F(SupremaReginaTest, EachLineIsAnsweredWithTheFrame) {
    IStampanteFiscale* made = CStampanteFiscaleFactory::GetInterfaccia(&db(), "supremacr38");
    ASSERT_NE(dynamic_cast<CStampanteFiscaleSupremaRegina*>(made), nullptr);
    EXPECT_EQ(made->QueryFeature(IStampanteFiscale::eFeaturePrintDocumento), 1);
    EXPECT_FALSE(made->FiscalSale("A", Decimal(1), Decimal(1), Decimal(0), 1, 1, QString()));
    EXPECT_FALSE(made->FiscalClose(1, Decimal(0)));
    EXPECT_FALSE(made->DisplayMessage("A", "B", false));
    made->Delete();

    threeLines();
    auto p = open("end205@2");
    // COM3 is the simulator's terminal, at 9600 baud; the flags stay clear.
    EXPECT_EQ(p->Library()->DevicePath(), m_sim->SlavePath());
    EXPECT_EQ(p->Library()->Speed(), 9600);
    EXPECT_FALSE(p->IsValid());
    EXPECT_TRUE(p->PrintDocumento(1, Decimal(0)));
    EXPECT_EQ(str(printer().Exchange()), str(QStringList({"dev 100I", "host 31 30 25 AD", "dev G1", "dev 100I",
                                                          "host 31 30 25 AD", "dev 205=", "dev 100I",
                                                          "host 31 30 25 AD", "dev G3", "dev 100I"})));
    EXPECT_EQ(printer().LinesEnded(), 3);
    // Nothing to print: the port is not touched.
    document(2, {});
    EXPECT_TRUE(p->PrintDocumento(2, Decimal(0)));
    EXPECT_TRUE(p->PrintDocumento(999, Decimal(0)));
    EXPECT_EQ(printer().Exchange().size(), 10);
    EXPECT_TRUE(p->Close());
    EXPECT_TRUE(p->Destroy());
}

TEST_F(SupremaReginaTest, NoiseIsSkippedAndASilentPrinterStopsTheReceipt) {
    threeLines();
    {
        auto p = open("garbage@2");
        EXPECT_TRUE(p->PrintDocumento(1, Decimal(0)));
        EXPECT_EQ(printer().LinesEnded(), 3);
        EXPECT_EQ(printer().Exchange().count("host 31 30 25 AD"), 3);
    }
    m_sim->Stop();
    {
        auto p = open("silent@2");
        p->SetLineTimeout(1500);
        EXPECT_FALSE(p->PrintDocumento(1, Decimal(0)));
        // The register fell silent in the middle of its receipt: whether it printed is not known.
        EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoIgnoto);
        EXPECT_EQ(printer().LinesEnded(), 1);
        EXPECT_EQ(text(p->GetErrorFileName()), "Il misuratore non risponde\n");
    }
}

TEST_F(SupremaReginaTest, WithoutTheLibraryNothingWorks) {
    threeLines();
    Suprema p(&db());
    p.SetPostazione("P1");
    p.SetPort(kPort);
    EXPECT_FALSE(p.Open());
    EXPECT_FALSE(p.Close());
    EXPECT_FALSE(p.PrintDocumento(1, Decimal(0)));
    // With the library and no port open, a receipt is refused at once.
    ASSERT_TRUE(p.Create(nullptr));
    EXPECT_FALSE(p.PrintDocumento(1, Decimal(0)));
    EXPECT_EQ(p.GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
    EXPECT_EQ(text(p.GetErrorFileName()), "Il misuratore non risponde\n");
    // A port name the library does not know leaves the handle at 0.
    int handle = 5;
    p.Library()->EcrOpen("LPT1", &handle, 9600);
    EXPECT_EQ(handle, 0);
}
