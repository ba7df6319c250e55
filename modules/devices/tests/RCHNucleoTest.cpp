// The RCH Nucleo driver against the simulator's Nucleo object: items in cents, fractional
// quantities, adjustments by the printer's properties, checked receipt calls, the VAT table
// and the display.
#include "AutomationFixture.h"
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleRCHNucleo.h"
#include "platform/MessageBoxResponder.h"

// Each test stores a receipt or VAT rows in the fixture's database, opens the driver on a
// simulated printer and lets it print or send. The model logs the calls it gets in order, and the
// tests compare that log as text. What a whole receipt has in common lives in opening and
// closing(), so a test spells out just its item lines. The log keeps growing while a driver is
// open, which is why checks in mid-session clear it first.
#define EXPECT_CALLS(...) EXPECT_EQ(str(model().Calls()), str(__VA_ARGS__))

class RCHNucleoTest : public AutomationFixture {
protected:
    // The third argument is the register's VAT code, seen again in PrintRecItem: code 20 prints
    // with 3, code 4 with 2.
    void SetUp() override {
        AutomationFixture::SetUp();
        vat("20", "20", 3);
        vat("4", "4", 2);
        paymentType(1, "CONTANTI", 1);
    }
    std::unique_ptr<CStampanteFiscaleRCHNucleo> open(const QString& faults = {}) {
        return openDriver<CStampanteFiscaleRCHNucleo>("nucleo", faults);
    }
    // open() already makes the first two calls and PrintDocumento the other two, so the first item
    // is call 5. Fault positions such as error@6 count from here.
    const QStringList opening = {"Apri(3)", "Proprieta(0)", "Comando(0,0,=C1)", "BeginFiscalReceipt(1)"};
    // Amounts are cents with four decimals, so 5.70 is passed as "570.0000". A null discount
    // leaves out the adjustment, but the subtotal is still expected.
    QStringList closing(const char* payment, const char* discount = nullptr) {
        QStringList calls = {"PrintRecSubtotal(0.0000)"};
        if (discount)
            calls << QStringLiteral("PrintRecSubtotalAdjustment(1,SCONTO,%1)").arg(discount);
        return calls + QStringList({QStringLiteral("PrintRecTotal(0.0000,%1,CONTANTI)").arg(payment),
                                    "EndFiscalReceipt(1)", "DopoScontrino1()", "DopoScontrino2()"});
    }
};

TEST_F(RCHNucleoTest, ItemsInCentsAndFractionalQuantities) {
    IStampanteFiscale* made = CStampanteFiscaleFactory::GetInterfaccia(&db(), "rchonda");
    ASSERT_NE(dynamic_cast<CStampanteFiscaleRCHNucleo*>(made), nullptr);
    EXPECT_TRUE(made->GetErrorFileName().endsWith("NUCLEOERR.TXT"));
    // A sale on a driver that was never opened is refused.
    EXPECT_FALSE(made->FiscalSale("A", Decimal(1), Decimal(1), Decimal(0), 1, 1, QString()));
    made->Delete();

    // 1.00 at 20% is 120 cents; 2.5 pieces are one item of the line's amount, 300 cents; a VAT
    // code without a register code goes with 0.
    document(1, {{"PANE", "2.5", "1.20", "0", "1.00", "20", "20"},
                 {"LATTE", "1", "1.20", "0", "1.00", "20", "20"},
                 {"GOMMA", "3", "0.50", "0", "0.50", "0", "99"}},
             {{1, "5.70"}});
    auto p = open();
    EXPECT_TRUE(p->PrintDocumento(1, dec("5.70")));
    // Items come out in the reverse of the order given to document(). PANE is 2.5 x 1.20 = 3.00,
    // sent as quantity 1 with 2,5x moved into the text, while GOMMA keeps its whole quantity 3 and
    // its unit price.
    EXPECT_CALLS(opening + QStringList({"PrintRecItem(GOMMA,50.0000,3,0,0,)", "PrintRecItem(LATTE,120.0000,1,3,0,)",
                                        "PrintRecItem(2,5x PANE,300.0000,1,3,0,)"}) +
                 closing("570.0000"));
    EXPECT_EQ(model().ReceiptsCompleted(), 1);
}

TEST_F(RCHNucleoTest, DiscountsAndNegativeLinesFollowThePrinterProperties) {
    // Read in descending order: the -2.00 line comes right after the item before it.
    document(1, {{"SCONTO", "1", "-2.00", "0", "-2.00", "0", "4"}, {"MELE", "1", "1.50", "10", "1.50", "0", "4"}},
             {{1, "0"}});
    document(2, {{"SCONTO", "1", "-2.00", "0", "-2.00", "0", "4"}, {"MELE", "1", "3.00", "0.4", "3.00", "0", "4"}},
             {{1, "0.99"}});
    struct Case {
        long document;
        int itemAdjustments;
        int percentDiscounts;
        QStringList lines;
    };
    // In document 1 the two switches decide whether the 10% and the -2.00 are sent after their
    // property is read. In document 2 the 0.4% brings no adjustment and no property read, and the
    // -2.00 goes on the subtotal although item adjustments are on.
    const Case cases[] = {
        {1,
         1,
         1,
         {"PrintRecItem(MELE,150.0000,1,2,0,)", "CapPercentAdjustment()",
          "PrintRecItemAdjustment(3,SCONTO 10%,10.0000,2)", "CapItemAdjustment()",
          "PrintRecItemAdjustment(1,SCONTO,200.0000,2)"}},
        {1, 0, 0, {"PrintRecItem(MELE,150.0000,1,2,0,)", "CapPercentAdjustment()", "CapItemAdjustment()"}},
        {2,
         1,
         1,
         {"PrintRecItem(MELE,300.0000,1,2,0,)", "PrintRecSubtotal(0.0000)",
          "PrintRecSubtotalAdjustment(1,SCONTO,200.0000)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto p = open(QStringLiteral("item-adjustments=%1,percent-discounts=%2")
                          .arg(c.itemAdjustments)
                          .arg(c.percentDiscounts));
        EXPECT_TRUE(p->PrintDocumento(c.document, dec("0")));
        const QStringList calls = model().Calls();
        // Skips the four opening calls and takes as many as the case lists; what follows them is
        // not compared.
        EXPECT_EQ(str(calls.mid(opening.size(), c.lines.size())), str(c.lines));
        // The driver goes before the simulator it talks to, and the next round opens a new pair.
        p.reset();
        m_sim->Stop();
    }
    // The subtotal discount keeps its cents.
    auto p = open();
    model().ClearCalls();
    // 12.755 is 1275.5 cents and rounds up to 1276; the payment of 99 cents is document 2's 0.99.
    EXPECT_TRUE(p->FiscalClose(2, dec("12.755")));
    EXPECT_CALLS(closing("99.0000", "1276.0000"));
}

TEST_F(RCHNucleoTest, TheFirstFailedCallStopsTheReceipt) {
    document(1, {{"UOVA", "1", "3.00", "0", "3.00", "0", "4"}, {"PANE", "1", "2.00", "0", "2.00", "0", "4"}},
             {{1, "5.00"}});
    {
        // Calls: 1 Apri, 2 Proprieta, 3 =C1, 4 begin, 5 PANE, 6 UOVA.
        auto p = open("error@6:111");
        EXPECT_FALSE(p->PrintDocumento(1, dec("5.00")));
        // The receipt never ended: not printed.
        EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
        // The refused call is logged too, so a seventh entry would mean the driver went on after
        // the error.
        EXPECT_EQ(model().Calls().size(), 6);
        EXPECT_EQ(text(p->GetErrorFileName()), "PrintRecItem: Codice 111 - The device cannot perform the "
                                               "requested procedure, even though the device "
                                               "is connected to the system, powered on, and on-line.\n");
    }
    {
        // A printer that does not answer: 112.
        auto p = open("silent@5");
        EXPECT_FALSE(p->PrintDocumento(1, dec("5.00")));
        EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
        EXPECT_EQ(text(p->GetErrorFileName()).rfind("PrintRecItem: Codice 112 - ", 0), 0u);
    }
    {
        // The end of the receipt fails: whether it was printed cannot be told.
        auto p = open("error@9:106");
        EXPECT_FALSE(p->PrintDocumento(1, dec("5.00")));
        EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoIgnoto);
        EXPECT_EQ(model().Calls().last(), "EndFiscalReceipt(1)");
        EXPECT_EQ(text(p->GetErrorFileName())
                      .rfind("Esito dello scontrino non verificabile\nEndFiscalReceipt: Codice 106", 0),
                  0u);
    }
}

TEST_F(RCHNucleoTest, VatTableAndDisplay) {
    vat("22", "22", 1);
    vat("10", "10", 7);
    auto p = open();
    model().ClearCalls();
    EXPECT_TRUE(p->SendIVA());
    // Rates are sent in hundredths of a percent, in the order of the register code: 4 becomes 400.
    // The row with register code 7 brings no command.
    EXPECT_CALLS(QStringList(
        {"Comando(0,0,>>/?V/$1/*2200)", "Comando(0,0,>>/?V/$2/*400)", "Comando(0,0,>>/?V/$3/*2000)"}));
    model().ClearCalls();
    EXPECT_TRUE(p->DisplayMessage("TOTALE (IVA)", "EURO 12,50", false));
    // Parentheses enclose the text in the command, so those in the message turn into spaces.
    EXPECT_CALLS(QStringList({"Comando(0,0,=K)", "Comando(0,0,=D1/(TOTALE  IVA ))", "Comando(0,0,=D2/(EURO 12,50))"}));
    // Calls so far: 2 opening, 3 VAT rows, 3 display; the next display's first line is refused.
    ASSERT_TRUE(model().SetFault("error", "10:114:7"));
    CMessageBoxResponder responder;
    model().ClearCalls();
    EXPECT_FALSE(p->DisplayMessage("CIAO", "A TUTTI", false));
    EXPECT_CALLS(QStringList({"Comando(0,0,=K)", "Comando(0,0,=D1/(CIAO))", "ResultCodeExtended()"}));
    EXPECT_EQ(responder.LastText().toStdString(),
              "Errore di trasmissione\nComando: =D1/(CIAO)\nCodice 114 - A class-specific error condition occurred. "
              "(Ext.: 7)");
}
