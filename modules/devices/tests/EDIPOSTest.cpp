// The OPOS driver: the lines of file mode, and control mode against the simulator's OPOS
// control (items, adjustments by the capability, exact discounts, refused returns, failures
// with their texts).
#include "AutomationFixture.h"
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleEDIPOS.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/MessageBoxResponder.h"

// Drives the driver in two ways: with port 0 it writes text lines to an output file, and with the
// simulator's port it calls an OPOS control. Each test fills the database with VAT rates, payment
// types and documents, calls the driver, then compares the output file, the recorded calls or the
// error file with the exact expected text. The simulator's call list keeps growing from the
// opening on, so a test clears it before checking a later step alone. Fault numbers count from the
// same start, so each fault case gets a new simulator.
#define EXPECT_CALLS(...) EXPECT_EQ(str(model().Calls()), str(__VA_ARGS__))

class EDIPOSTest : public AutomationFixture {
protected:
    void SetUp() override {
        AutomationFixture::SetUp();
        // Prices get 2 decimals and quantities 3. The expected texts depend on it: 2 is written as
        // 2.000, and -1.255 becomes 1.26.
        for (const char* key : {"precisione/prezzi", "precisione/quantita"})
            db().ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('%1', '%2') "
                                           "MATCHING (CHIAVE)")
                                .arg(key)
                                .arg(QString::fromLatin1(key).endsWith("prezzi") ? 2 : 3));
        // The third argument is the VAT number sent to the printer: an item with VAT "22" goes out
        // with 3, one with "4" goes out with 1.
        vat("4", "4", 1);
        vat("10", "10", 2);
        vat("22", "22", 3);
        paymentType(1, "CONTANTI", 1);
    }
    // Returned neither created nor opened, so that a test can check Create and Open separately.
    std::unique_ptr<CStampanteFiscaleEDIPOS> driver(int port) {
        auto p = std::make_unique<CStampanteFiscaleEDIPOS>(&db());
        p->SetPostazione("P1");
        p->SetPort(port);
        return p;
    }
    // The calls made while opening stay in the model; expected lists start with them unless the
    // test calls ClearCalls.
    std::unique_ptr<CStampanteFiscaleEDIPOS> open(const QString& faults = {}) {
        return openDriver<CStampanteFiscaleEDIPOS>("opos", faults);
    }
    const QStringList opening = {"Open(EDIPOS)", "ClaimDevice(5000)", "DeviceEnabled(1)"};
};

TEST_F(EDIPOSTest, FileModeWritesTheLinesOfTheLanguage) {
    IStampanteFiscale* made = CStampanteFiscaleFactory::GetInterfaccia(&db(), "edipos");
    ASSERT_NE(dynamic_cast<CStampanteFiscaleEDIPOS*>(made), nullptr);
    EXPECT_TRUE(made->DisplayMessage("A", "B", false));
    made->Delete();

    // Port 0 selects file mode; no simulator is started.
    auto p = driver(0);
    ASSERT_TRUE(p->Create(nullptr));
    ASSERT_TRUE(p->Open());
    EXPECT_TRUE(p->GetOutputFileName().endsWith("/cassa/P1/EDIPOSOUT.TX"));
    EXPECT_TRUE(p->FiscalOpen());
    // The last two arguments come out swapped: VAT 2 and department 3 end the line as 3/2.
    EXPECT_TRUE(p->FiscalSale("LATTE", dec("2"), dec("1.50"), dec("0"), 2, 3, QString()));
    // A negative quantity gives an R line with the quantity made positive. The slash separates
    // fields, so "1/2" is written "1 2", and the 10 percent discount follows as a line of its own.
    EXPECT_TRUE(p->FiscalSale("RESO 1/2", dec("-1"), dec("2"), dec("10"), 1, 1, "NOTA"));
    EXPECT_TRUE(p->FiscalSale("ABBUONO", dec("1"), dec("-1.255"), dec("0"), 1, 1, QString()));
    document(5, {{"PANE", "1", "2.00", "0"}}, {{1, "20.00"}});
    // Closing takes the payments from document 5; the 5.00 discount goes between the U/ line and
    // the payment.
    EXPECT_TRUE(p->FiscalClose(5, dec("5")));
    EXPECT_EQ(readFile(p->GetOutputFileName()).toStdString(),
              "3/S/LATTE//2.000/1.50/3/2/\n"
              "3/R/RESO 1 2/NOTA/1.000/2.00/1/1/\n"
              "4/10.00///0/0/0/\n"
              "4/1.26//ABBUONO/0/1/1/\n"
              "U/\n"
              "4/5.00///0/1/1/\n"
              "5/1/20.00//1.000000//\n");
    // The VAT table: the rates in the rows' order, the empty positions kept.
    EXPECT_TRUE(p->SendIVA());
    // Rates are written in hundredths, 4 as 400. The receipt lines written before are no longer in
    // the file.
    EXPECT_EQ(readFile(p->GetOutputFileName()).toStdString(), "b/400/1000/2200//\n");
    // A receipt of a document writes its item lines too.
    document(6, {{"MELE", "0.5", "3.66", "0", "3.00", "22", "22"}, {"PERE", "2", "1.22", "0", "1.00", "22", "22"}},
             {{1, "3.27"}});
    EXPECT_TRUE(p->Close());
    ASSERT_TRUE(p->Open());
    // The second argument is the total due: 2 x 1.22 + 0.5 x 3.66 = 4.27, so no discount line is
    // written. The payment is the row's own 3.27.
    EXPECT_TRUE(p->PrintDocumento(6, dec("4.27")));
    EXPECT_EQ(readFile(p->GetOutputFileName()).toStdString(),
              "3/S/PERE//2.000/1.22/1/3/\n"
              "3/S/MELE//0.500/3.66/1/3/\n"
              "U/\n"
              "5/1/3.27//1.000000//\n");
}

TEST_F(EDIPOSTest, ControlModeItemsAdjustmentsAndDiscounts) {
    // Read in descending order: PERE at 1.22, then -1.83 (not below it), then MELE 0.5 kg at
    // 3.66 and -3.05 (below it). Line feeds of the lines travel as blanks.
    document(1, {{"SC", "1", "-3.05", "0", "-2.50", "22", "22"},
                 {"MELE", "0.5", "3.66", "0", "3.00", "22", "22"},
                 {"SCONTO", "1", "-1.83", "0", "-1.50", "22", "22"},
                 {"PERE", "2", "1.22", "0", "1.00", "22", "4"}},
             {{1, "2.77"}});
    // With capability 0 the driver still asks CapAdjustment, then goes on without the adjustment
    // call, and the print succeeds.
    for (int capability : {1, 0}) {
        SCOPED_TRACE(capability);
        auto p = open(QStringLiteral("capability=%1").arg(capability));
        EXPECT_TRUE(p->PrintDocumento(1, dec("0")));
        // PERE carries its line amount, 2 x 1.22 = 2.44, then quantity, VAT number and unit price.
        QStringList calls = opening + QStringList({"BeginFiscalReceipt(1)", "PrintRecItem(PERE,2.4400,2,1,1.2200,)",
                                                   "CapAdjustment()"});
        if (capability)
            calls << "PrintRecItemAdjustment(1,SCONTO,1.8300,3)";
        // A fractional quantity moves into the description: 0.5 at 3.66 is sent as quantity 1 at
        // 1.83. The 3.05 discount exceeds that amount, so it waits for the subtotal.
        calls << "PrintRecItem(0,5x MELE,1.8300,1,3,1.8300,)"
              << "PrintRecSubtotal(0.0000)"
              << "PrintRecSubtotalAdjustment(1,SC,3.0500)"
              << "DirectIO(0,0,U/ )"
              << "DirectIO(0,0,5/1/2.77//1.000000// )";
        EXPECT_CALLS(calls);
        EXPECT_EQ(model().ReceiptsCompleted(), 1);
        // The driver goes before the simulator it talks to; the next pass starts both again.
        p.reset();
        m_sim->Stop();
    }
    // A subtotal discount keeps its cents: 12.75 stays 12.75.
    auto p = open();
    model().ClearCalls();
    EXPECT_TRUE(p->FiscalClose(1, dec("12.75")));
    EXPECT_CALLS(QStringList({"DirectIO(0,0,U/ )", "PrintRecSubtotalAdjustment(1,SCONTO,12.7500)",
                              "DirectIO(0,0,5/1/2.77//1.000000// )"}));
}

TEST_F(EDIPOSTest, ControlModeFailuresAndRefusals) {
    document(1, {{"PANE", "1", "2.00", "0", "2.00", "0", "4"}}, {{1, "2.00"}});
    document(2, {{"PANE", "1", "2.00", "0", "2.00", "0", "4"}, {"RESO", "-1", "1.00", "0", "1.00", "0", "4"}});
    CMessageBoxResponder responder;
    // "error@5:106" makes the fifth call answer with code 106; the message then names the command
    // that met it.
    struct Case {
        const char* faults;
        const char* error;
    };
    // Calls: 1-3 opening, 4 begin, 5 item, 6 U/, 7 payment.
    const Case cases[] = {
        {"error@5:106",
         "PrintRecItem: Codice 106 - Attempt was made to perform an illegal or unsupported operation "
         "with the device, or an invalid parameter value was used.\n"},
        {"error@5:111",
         "PrintRecItem: Codice 111 - The device cannot perform the requested procedure, even though the "
         "device is connected to the system, powered on, and on-line.\n"},
        {"error@6:114:12", "DirectIO U/: Codice 114 - A class-specific error condition occurred.\n"},
        {"error@7:111",
         "Esito dello scontrino non verificabile\nDirectIO 5/1/2.00//1.000000//: Codice 111 - The device "
         "cannot perform the requested procedure, even though the device is connected to the system, "
         "powered on, and on-line.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        auto p = open(c.faults);
        // The total equals the single line of 2.00, so no discount call shifts the numbering and
        // the payment stays call 7.
        EXPECT_FALSE(p->PrintDocumento(1, dec("2.00")));
        EXPECT_EQ(text(p->GetErrorFileName()), c.error);
        // Only a payment left unanswered may have closed the receipt.
        EXPECT_EQ(p->GetEsitoScontrino(), QString::fromUtf8(c.error).startsWith("Esito dello scontrino non verificabile")
                                              ? IStampanteFiscale::eEsitoIgnoto
                                              : IStampanteFiscale::eEsitoNonStampato);
        p.reset();
        m_sim->Stop();
    }
    // A return is refused before the receipt opens.
    auto p = open();
    // Without the opening calls, an empty list proves that not even BeginFiscalReceipt was sent,
    // although the document also holds an ordinary sale.
    model().ClearCalls();
    responder.Clear();
    EXPECT_FALSE(p->PrintDocumento(2, dec("1.00")));
    EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
    EXPECT_TRUE(model().Calls().isEmpty());
    EXPECT_EQ(text(p->GetErrorFileName()), "Reso non gestito dal misuratore\n");
    EXPECT_EQ(responder.LastText(), "Reso non gestito dal misuratore");
    // A direct sale refuses the return too, whereas file mode writes it as an R line.
    EXPECT_FALSE(p->FiscalSale("RESO", dec("-1"), dec("1"), dec("0"), 1, 1, QString()));
}

TEST_F(EDIPOSTest, OpeningFailuresAreInTheErrorFile) {
    struct Case {
        const char* faults;
        const char* error;
    };
    // Call 1 is Open and call 2 ClaimDevice. These messages start at the code, with no command
    // name before it.
    const Case cases[] = {
        {"error@1:109", "Codice 109 - The file name (or other specified value) does not exist.\n"},
        {"error@2:102", "Codice 102 - The device is already claimed by another process.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        startSimulator("opos", c.faults);
        auto p = driver(kPort);
        // Creating the control succeeds here; only opening it meets the fault.
        ASSERT_TRUE(p->Create(nullptr));
        EXPECT_FALSE(p->Open());
        EXPECT_FALSE(p->IsOpen());
        EXPECT_EQ(text(p->GetErrorFileName()), c.error);
        p.reset();
        m_sim->Stop();
    }
    // No device at the port: the control cannot be created.
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), "COM3",
                           "/nonexistent/tty");
    auto p = driver(kPort);
    EXPECT_FALSE(p->Create(nullptr));
    // Comparing rfind from position 0 with 0 checks only how the text begins, leaving what follows
    // free.
    EXPECT_EQ(text(p->GetErrorFileName())
                  .rfind("Codice 800706ba - Eccezione OLE\nImpossibile aprire il dispositivo", 0),
              0u);
}
