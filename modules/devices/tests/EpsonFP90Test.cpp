// The Epson driver against the simulator's Epson object: the member chosen for each line,
// descriptions and display lines, result codes and printer errors, and whole receipts with
// the printer failing at each step.
#include "AutomationFixture.h"
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleEpsonFP90.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/HangLimit.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include <QProcess>
#include <csignal>

namespace {

class Epson : public CStampanteFiscaleEpsonFP90 {
public:
    using CStampanteFiscaleEpsonFP90::CStampanteFiscaleEpsonFP90;
    using CStampanteFiscaleEpsonFP90::IsError;
    using CStampanteFiscaleEpsonFP90::VerificaDescrizione;
};

struct SaleCase {
    const char* name;
    const char* descrizione;
    const char* quantita;
    const char* prezzo;
    const char* sconto;
    const char* testo;
    QStringList calls;
};

} // namespace

#define EXPECT_CALLS(...) EXPECT_EQ(str(model().Calls()), str(__VA_ARGS__))

class EpsonFP90Test : public AutomationFixture {
protected:
    void SetUp() override {
        AutomationFixture::SetUp();
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '3') "
                        "MATCHING (CHIAVE)");
    }
    // A driver created and opened on the simulator, its opening calls forgotten.
    std::unique_ptr<Epson> open(const QString& faults = {}, bool tcp = false) {
        auto p = openDriver<Epson>("epson", faults, tcp);
        model().ClearCalls();
        return p;
    }
    std::string error(const Epson& p) { return text(p.GetErrorFileName()); }
    std::string log(const Epson& p) { return text(p.GetLogFileName()); }
};

TEST_F(EpsonFP90Test, TheFactoryMakesItAndOpeningSpeaksToThePort) {
    IStampanteFiscale* made = CStampanteFiscaleFactory::GetInterfaccia(&db(), "epsonfp90");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CStampanteFiscaleEpsonFP90*>(made), nullptr);
    for (int f : {0, 3, 4, 10, 14, 15, 18, 19, 20})
        EXPECT_EQ(made->QueryFeature(f), 1) << f;
    EXPECT_EQ(made->QueryFeature(IStampanteFiscale::eFeatureSendArticoli), 0);
    EXPECT_FALSE(made->SendArticoli(false));
    made->Delete();

    startSimulator("epson");
    Epson p(&db());
    p.SetPostazione("P1");
    p.SetPort(kPort);
    ASSERT_TRUE(p.Create(nullptr));
    ASSERT_TRUE(p.Open());
    EXPECT_TRUE(p.IsValid());
    EXPECT_CALLS(QStringList({"ModoApertura(2)", "Porta(3)", "ApriPorta()", "PortaAperta()"}));
    EXPECT_TRUE(p.Close());
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(p.Destroy());

    // Port 0: no device named.
    Epson zero(&db());
    zero.SetPostazione("P1");
    zero.SetPort(0);
    EXPECT_TRUE(zero.Create(nullptr));
    EXPECT_FALSE(zero.Open());
    EXPECT_EQ(error(zero), "Errore durante l'apertura del dispositivo.\n");
    EXPECT_EQ(log(zero), "Open: la porta specificata non è valida\n\n");
    EXPECT_FALSE(zero.DisplayMessage("A", "B", false));
    EXPECT_FALSE(zero.SendChiusura());

    // A device that is not there: the object cannot be created.
    Epson missing(&db());
    missing.SetPostazione("P1");
    missing.SetPort(7);
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), "COM7",
                           "/nonexistent/tty");
    EXPECT_FALSE(missing.Create(nullptr));
    EXPECT_FALSE(missing.IsCreate());
    EXPECT_EQ(error(missing).rfind("Impossibile creare un'interfaccia con il misuratore fiscale\nERRORE: -2147023174 - "
                                   "Impossibile aprire il dispositivo /nonexistent/tty",
                                   0),
              0u)
        << error(missing);
}

TEST_F(EpsonFP90Test, EachLineGoesToTheMemberOfItsQuantityAndPrice) {
    auto p = open();
    const SaleCase cases[] = {
        {"quantity 1", "LATTE", "1", "1.50", "0", "", {"opReparto(1,LATTE,1.5000,3,1,)"}},
        {"quantity 2", "LATTE", "2", "1.50", "0", "", {"opRepartoQDec(1,LATTE,2,1.5000,3,1,)"}},
        {"quantity 0.5",
         "FORMAGGIO",
         "0.5",
         "12.345",
         "0",
         "",
         {"opRepartoQDec(1,FORMAGGIO,0.5,12.3500,3,1,)"}},
        {"quantity 0", "OMAGGIO", "0", "1", "0", "", {"opRepartoQDec(1,OMAGGIO,0,1.0000,3,1,)"}},
        {"return of 1", "RESO", "-1", "2", "0", "", {"opRepartoReso(1,RESO,2.0000,3,1,)"}},
        {"return of 2", "RESO", "-2", "2", "0", "", {"opRepartoResoQDec(1,RESO,2,2.0000,3,1,)"}},
        {"negative price",
         "SCONTO",
         "1",
         "-3.20",
         "10",
         "",
         {"opRepartoAbbuono(1,3.2000)", "opRepartoPercMinus(1,10)"}},
        {"line discount",
         "PANE",
         "1",
         "2",
         "12.5",
         "",
         {"opReparto(1,PANE,2.0000,3,1,)", "opRepartoPercMinus(1,12.5)"}},
        {"code row",
         "PANE",
         "1",
         "2",
         "0",
         "8001234567890",
         {"opReparto(1,PANE,2.0000,3,1,)", "opAddRowDesc(1,4,1,1,8001234567890,)"}},
        {"description checked",
         "Caffè & latte, 1.5-2",
         "1",
         "1",
         "0",
         "",
         {"opReparto(1,Caff    latte, 1.5-2,1.0000,3,1,)"}},
        {"description cut",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "1",
         "1",
         "0",
         "",
         {"opReparto(1,ABCDEFGHIJKLMNOPQRST,1.0000,3,1,)"}},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        model().ClearCalls();
        EXPECT_TRUE(p->FiscalSale(QString::fromUtf8(c.descrizione), dec(c.quantita), dec(c.prezzo), dec(c.sconto), 2, 3,
                                  c.testo));
        EXPECT_CALLS(c.calls);
    }
    // The description check: below ',' and beyond 127 a blank, the length kept.
    QString checked = QString::fromUtf8("à b&c,d.e-f!g+h");
    Epson::VerificaDescrizione(checked);
    EXPECT_EQ(checked.toStdString(), "  b c,d.e-f g h");
}

TEST_F(EpsonFP90Test, ResultCodesAndPrinterErrors) {
    auto p = open();
    struct Case {
        long code;
        long printer;
        bool error;
        const char* detail;
    };
    const Case cases[] = {
        {0, 0, false, ""},
        {-1, 1, false, ""},
        {-1, 2, false, ""},
        {-1, 3, true, "Printer ERROR: Paper end OR Cover open OR ..."},
        {-1, 29, true, "Slip printer is without paper."},
        {-1, 0, true, "Errore non specificato."},
        {-1, 32, true, "Errore non specificato."},
        {1, 0, true, "1 - Fiscal cash register is not connected to the serial port"},
        {2, 0, true, "2 - Communication port is not OPENED"},
        {3, 0, true,
         "3 - Expired the timeout to receive the complete reply from the printer (received ACK + STX. ETX is "
         "missing)"},
        {4, 0, true, "4 - Received a frame with wrong checksum"},
        {5, 0, true, "5 - The Property  EuroSettings is not correctly set"},
        {6, 0, true, "6 - Graphic file does not found."},
        {7, 0, true, "7 - In the communication process, the printer didn't reply with ACK."},
        {8, 0, true,
         "8 - n the communication process the printer has replied only with the ACK, the complete reply is "
         "missing."},
        {9, 0, true,
         "9 - it has been request a method before the previous one has been completed. In case of "
         "communication error it is needed to wait the reply from the printer."},
        {10, 0, true, "10 - The method is not supported by the printer connected."},
        {11, 0, true, "11 - A parameter of the method is not valid."},
        {12, 0, true,
         "12 - If has been required to create a TCP-IP socket but the method has not been completed."},
        {13, 0, true, "13 - An attempt to get a TCP-IP connection failed"},
        {14, 0, true, "14 - Timeout in receiving procedure"},
        {15, 0, true, "15 - No data has been received"},
        {16, 0, true, "16 - Errore non specificato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.printer));
        QFile::remove(p->GetLogFileName());
        model().SetProperty("printer-error", c.printer);
        EXPECT_EQ(p->IsError("opReparto", c.code, QString()), c.error);
        if (c.error) {
            EXPECT_EQ(log(*p), std::string("Comando inviato: \nopReparto\nRisposta ricevuta: \n") + c.detail + "\n\n");
            EXPECT_EQ(error(*p), "Errore di comunicazione.\n");
        } else {
            EXPECT_EQ(log(*p), "");
        }
    }
}

TEST_F(EpsonFP90Test, DisplayLinesArePaddedToTwenty) {
    auto p = open();
    EXPECT_TRUE(p->DisplayMessage("CIAO À", "12,50", true));
    EXPECT_TRUE(p->DisplayMessage("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789012345678901", false));
    // "CIAO À": six characters and 14 blanks; "12,50" after 15 blanks.
    EXPECT_CALLS(QStringList({"opMsgVisoreCortesia(1,CIAO" + QString(2 + 14 + 15, ' ') + "12,50,0,0)",
                                            "opMsgVisoreCortesia(1,ABCDEFGHIJKLMNOPQRST01234567890123456789,0,0)"}));
}

TEST_F(EpsonFP90Test, ClosingTheReceiptSendsDiscountAndPayments) {
    paymentType(1, "CONTANTI", 0);
    paymentType(2, "BANCOMAT", 5);
    paymentType(3, "TICKET", -1);
    document(10, {{"PANE", "1", "2.00", "0"}}, {{1, "10.00"}, {2, "5.50"}, {3, "1"}});
    auto p = open();
    EXPECT_TRUE(p->FiscalClose(10, dec("0")));
    EXPECT_TRUE(p->FiscalClose(10, dec("1.255")));
    const QStringList payments = {"opPaymentLight(1,TICKET,1.0000,0,1,1)", "opPaymentLight(1,BANCOMAT,5.5000,0,1,1)",
                                  "opPaymentLight(1,CONTANTI,10.0000,0,1,1)"};
    EXPECT_CALLS(QStringList({"opSubTot(1)"}) + payments +
                                   QStringList({"opSubTot(1)", "opSubTotSconto(1,1.2600)"}) + payments);
    // Without payment rows the receipt is paid in cash for its total.
    document(11, {{"PANE", "2", "2.25", "0"}, {"LATTE", "1", "1.10", "0"}});
    model().ClearCalls();
    EXPECT_TRUE(p->FiscalClose(11, dec("0.60")));
    EXPECT_EQ(model().Calls(),
              QStringList({"opSubTot(1)", "opSubTotSconto(1,0.6000)", "opPaymentLight(1,CONTANTI,5.0000,0,1,1)"}));
}

TEST_F(EpsonFP90Test, ADocumentIsPrintedWhole) {
    paymentType(1, "CONTANTI", 1);
    document(20, {{"PANE", "1", "2.00", "0"}, {"LATTE", "2", "1.50", "10"}, {"UOVA", "1", "3.00", "0"}},
             {{1, "7.00"}});
    const QStringList receipt = {"opReparto(1,UOVA,3.0000,1,1,)",
                                 "opRepartoQDec(1,LATTE,2,1.5000,1,1,)",
                                 "opRepartoPercMinus(1,10)",
                                 "opReparto(1,PANE,2.0000,1,1,)",
                                 "opSubTot(1)",
                                 "opSubTotSconto(1,0.7000)",
                                 "opPaymentLight(1,CONTANTI,7.0000,1,1,1)"};
    {
        auto p = open();
        EXPECT_TRUE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_CALLS(receipt);
        EXPECT_EQ(model().Receipt(), CAutomationModel::eClosed);
        // Nothing to print, or no document.
        document(21, {});
        model().ClearCalls();
        EXPECT_TRUE(p->PrintDocumento(21, dec("0")));
        EXPECT_TRUE(model().Calls().isEmpty());
    }
    // Paper out at the second line: the receipt is voided and the log says so.
    {
        auto p = open("paper-out@6");
        EXPECT_FALSE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_CALLS(QStringList({"opReparto(1,UOVA,3.0000,1,1,)", "opRepartoQDec(1,LATTE,2,1.5000,1,1,)",
                                                "ErrorePrinter()", "opVoidTot(1)"}));
        EXPECT_EQ(model().Receipt(), CAutomationModel::eVoided);
        EXPECT_EQ(error(*p), "Errore di comunicazione.\n");
        EXPECT_EQ(log(*p), "Comando inviato: \nopRepartoQDec\nRisposta ricevuta: \nPrinter ERROR: Paper end OR Cover "
                           "open OR ...\n\n\nA causa dell'errore precedente, lo scontrino è stato ANNULLATO!\n");
    }
    // The printer falls silent at the last payment: the void is sent and goes unanswered as
    // well, so whether the receipt was printed cannot be told.
    {
        auto p = open("silent@11");
        EXPECT_FALSE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_CALLS(receipt.mid(0, 6));
        // The payment and the void reached the printer (frames 11 and 12); on a loaded machine
        // a frame taken too late may be sent once more before them.
        EXPECT_GE(m_sim->Frames(), 12);
        EXPECT_EQ(error(*p), "Esito dello scontrino non verificabile\n");
        EXPECT_EQ(log(*p), "Comando inviato: \nopVoidTot\nRisposta ricevuta: \n15 - No data has been "
                           "received\n\nEsito dello scontrino non verificabile\n");
    }
    // A refused frame is sent again: the receipt is printed once. The receipt the silent
    // printer may have left open is voided first.
    {
        auto p = open("nak@7");
        EXPECT_TRUE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_CALLS(QStringList{"opVoidTot(1)"} + receipt);
        EXPECT_EQ(model().ReceiptsCompleted(), 1);
    }
    // Paper near its end does not stop the receipt; a busy printer does.
    {
        auto p = open("paper-low@6:2");
        EXPECT_TRUE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_EQ(model().ReceiptsCompleted(), 1);
    }
    {
        auto p = open("busy@5");
        EXPECT_FALSE(p->PrintDocumento(20, dec("7.00")));
        EXPECT_NE(log(*p).find("9 - it has been request"), std::string::npos) << log(*p);
        EXPECT_EQ(model().Receipt(), CAutomationModel::eNone);
    }
}

// A document of three lines paid in cash, and the calls of its whole receipt.
class EpsonReceiptTest : public EpsonFP90Test {
protected:
    void SetUp() override {
        EpsonFP90Test::SetUp();
        paymentType(1, "CONTANTI", 1);
        document(20, {{"PANE", "1", "2.00", "0"}, {"LATTE", "2", "1.50", "10"}, {"UOVA", "1", "3.00", "0"}},
                 {{1, "7.00"}});
    }
    bool print(Epson& p) { return p.PrintDocumento(20, dec("7.00")); }
    // Frames 1-4 open the printer; the receipt is frames 5 to 11.
    const QStringList receipt = {"opReparto(1,UOVA,3.0000,1,1,)",
                                 "opRepartoQDec(1,LATTE,2,1.5000,1,1,)",
                                 "opRepartoPercMinus(1,10)",
                                 "opReparto(1,PANE,2.0000,1,1,)",
                                 "opSubTot(1)",
                                 "opSubTotSconto(1,0.7000)",
                                 "opPaymentLight(1,CONTANTI,7.0000,1,1,1)"};
    const QStringList sales = receipt.mid(0, 4);
};

// The last payment is lost on the line and the same document is printed again: the receipt
// left open is voided in between, and no receipt ever holds the lines of both prints.
TEST_F(EpsonReceiptTest, AReceiptLeftOpenIsVoidedBeforeTheNextOne) {
    const struct {
        const char* name;
        const char* faults;
        const char* error; // after the first print
        IStampanteFiscale::EEsitoScontrino esito;
    } cases[] = {
        // The void after the failure takes the open receipt away: certainly not printed.
        {"payment lost", "lost@11", "Errore di comunicazione.\n", IStampanteFiscale::eEsitoNonStampato},
        // The void is lost too: unknown; the next receipt of this driver voids first.
        {"payment and void lost", "lost@11-12", "Esito dello scontrino non verificabile\n",
         IStampanteFiscale::eEsitoIgnoto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open(c.faults);
        EXPECT_FALSE(print(*p));
        EXPECT_EQ(error(*p), c.error);
        EXPECT_EQ(p->GetEsitoScontrino(), c.esito);
        EXPECT_TRUE(print(*p));
        EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoStampato);
        EXPECT_CALLS(receipt.mid(0, 6) + QStringList({"opVoidTot(1)"}) + receipt);
        const QList<CAutomationModel::CReceipt> receipts = model().Receipts();
        ASSERT_EQ(receipts.size(), 2);
        EXPECT_EQ(receipts[0].state, CAutomationModel::eVoided);
        EXPECT_EQ(receipts[1].state, CAutomationModel::eClosed);
        for (const CAutomationModel::CReceipt& r : receipts)
            EXPECT_EQ(str(r.sales), str(sales));
        // A void once the receipt did close is refused by the printer and changes nothing.
        EXPECT_FALSE(p->FiscalCancel());
        EXPECT_EQ(model().Receipt(), CAutomationModel::eClosed);
        EXPECT_EQ(model().ReceiptsCompleted(), 1);
    }
}

// The printer acknowledges a sale 1.5 s late: the receipt fails and is voided, the late answer
// is not taken for the void's, a second receipt on the same driver prints, and a later error
// is read for the command that met it.
TEST_F(EpsonReceiptTest, ALateAnswerIsNotTakenForTheNextCommands) {
    auto p = open("late@6:1500,paper-out@15");
    EXPECT_FALSE(print(*p));
    EXPECT_EQ(log(*p),
              "Comando inviato: \nopRepartoQDec\nRisposta ricevuta: \n15 - No data has been received\n\n"
              "\nA causa dell'errore precedente, lo scontrino è stato ANNULLATO!\n");
    EXPECT_TRUE(print(*p));
    EXPECT_CALLS(receipt.mid(0, 2) + QStringList({"opVoidTot(1)"}) + receipt);
    const QList<CAutomationModel::CReceipt> receipts = model().Receipts();
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[0].state, CAutomationModel::eVoided);
    EXPECT_EQ(str(receipts[0].sales), str(sales.mid(0, 2)));
    EXPECT_EQ(receipts[1].state, CAutomationModel::eClosed);
    EXPECT_EQ(str(receipts[1].sales), str(sales));
    // Frame 15: the display message meets the paper out.
    EXPECT_FALSE(p->DisplayMessage("CIAO", "", false));
    EXPECT_EQ(log(*p),
              "Comando inviato: \nopMsgVisoreCortesia\nRisposta ricevuta: \nPrinter ERROR: Paper end OR "
              "Cover open OR ...\n\n");
    EXPECT_TRUE(p->DisplayMessage("CIAO", "", false));
}

// The printer on TCP drops the connection in the middle of the receipt and right after taking
// the payment: the program lives (SIGPIPE at its default, which ends a process) and the print
// fails with its message.
TEST_F(EpsonReceiptTest, ADroppedConnectionFailsThePrintAndTheProgramLives) {
    struct sigaction previous {};
    struct sigaction fatal {};
    fatal.sa_handler = SIG_DFL;
    ASSERT_EQ(::sigaction(SIGPIPE, &fatal, &previous), 0);
    const struct {
        const char* name;
        const char* faults;
        const char* error;
        int completed;
    } cases[] = {
        {"mid-receipt", "hangup@6", "Errore di comunicazione.\n", 0},
        // The receipt the first case may have left open is voided first (frame 7).
        {"after the payment", "hangup@12", "Esito dello scontrino non verificabile\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open(c.faults, true);
        EXPECT_FALSE(print(*p));
        EXPECT_EQ(error(*p), c.error);
        // The void was tried on the dead line.
        EXPECT_EQ(log(*p).rfind("Comando inviato: \nopVoidTot\n", 0), 0u) << log(*p);
        EXPECT_EQ(model().ReceiptsCompleted(), c.completed);
        // Whatever follows fails the same way.
        EXPECT_FALSE(p->FiscalSale("PANE", dec("1"), dec("2"), dec("0"), 1, 1, QString()));
        EXPECT_FALSE(print(*p));
        EXPECT_TRUE(p->Close());
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
}

// The program devsim in the Epson mode: the printer's own fault from its command line.
TEST_F(EpsonFP90Test, DevsimAnswersAsTheEpsonObject) {
    QProcess devsim;
    devsim.start(DEVSIM_PROGRAM, {"epson", "--pty", "--faults", "paper-out@5"});
    ASSERT_TRUE(devsim.waitForStarted(kHangLimitMs));
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    const QString path = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), "COM3",
                                       path));
    {
        Epson p(&db());
        p.SetPostazione("P1");
        p.SetPort(kPort);
        ASSERT_TRUE(p.Create(nullptr));
        ASSERT_TRUE(p.Open());
        EXPECT_FALSE(p.FiscalSale("PANE", dec("1"), dec("2"), dec("0"), 1, 1, QString()));
        EXPECT_EQ(
            log(p),
            "Comando inviato: \nopReparto\nRisposta ricevuta: \nPrinter ERROR: Paper end OR Cover open OR "
            "...\n\n");
        EXPECT_TRUE(p.FiscalSale("PANE", dec("1"), dec("2"), dec("0"), 1, 1, QString()));
    }
    devsim.terminate();
    ASSERT_TRUE(devsim.waitForFinished(kHangLimitMs));
    EXPECT_EQ(devsim.exitCode(), 0);
}

TEST_F(EpsonFP90Test, VoucherAndProgramming) {
    db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') "
                    "MATCHING (CHIAVE)");
    auto p = open();
    CDomainEmissioneBuono buono(&db());
    buono.Set_TESTO1("BUONO SCONTO!");
    buono.Set_TESTO2("Grazie");
    buono.Set_TESTO3("VALE");
    buono.Set_F_TIPO(1);
    buono.Set_IMPORTO(dec("5"));
    EXPECT_TRUE(p->PrintBuonoSconto(dec("40"), buono));
    buono.Set_F_TIPO(3);
    buono.Set_TESTO3("PUNTI");
    buono.Set_IMPORTO_SOGLIA(dec("10"));
    EXPECT_TRUE(p->PrintBuonoSconto(dec("35"), buono));
    // The euro sign is kept; the rest of the row is checked.
    EXPECT_CALLS(
        QStringList({"opIniSNoFisc(1)", "opDatiSNoFisc(1,1,BUONO SCONTO )", "opDatiSNoFisc(1,1,Grazie)",
                     QString::fromUtf8("opDatiSNoFisc(1,1,VALE € 5,00)"), "opEndSNoFisc(1)",
                     "opIniSNoFisc(1)", "opDatiSNoFisc(1,1,BUONO SCONTO )", "opDatiSNoFisc(1,1,Grazie)",
                     "opDatiSNoFisc(1,1,PUNTI 3)", "opEndSNoFisc(1)"}));

    vat("22", "22", 1);
    vat("4", "4", 2);
    vat("X", "0", 5);
    // The shop's departments alone, in place of those a new database carries.
    db().ExecuteSQL("DELETE FROM REPARTO");
    db().ExecuteSQL("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_DUE, PREZZO_MASSIMO) VALUES "
                    "('02 Alimentari', 'Pane & pasta', '4', '1.005', '2', '999.99')");
    db().ExecuteSQL("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('9', 'Fuori', 'X')");
    model().ClearCalls();
    EXPECT_TRUE(p->SendIVA());
    EXPECT_TRUE(p->SendReparti());
    EXPECT_TRUE(p->SendChiusura());
    EXPECT_CALLS(QStringList({"opProgTassa(1,22)", "opProgTassa(2,4)",
                              "opProgReparto(2,Pane   pasta,1.0100,2.0000,0.0000,1,2,999.9900,1,1,PZ)",
                              "opZChiusuraFisc(1)"}));
    // Stopped by the user between two rows: nothing further is sent.
    p->SetCancelCheck([] { return true; });
    model().ClearCalls();
    EXPECT_FALSE(p->SendIVA());
    EXPECT_TRUE(p->WasCancelled());
    EXPECT_TRUE(model().Calls().isEmpty());
}
