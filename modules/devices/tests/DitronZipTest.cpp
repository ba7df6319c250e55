// The Ditron driver against the register model of devsim: the commands each operation sends,
// the receipts of stored documents with faults injected, programming and read-back.
#include "CassaFixture.h"
#include "PrivateRegistry.h"
#include "SalesRows.h"
#include "dblib/CEANCode.h"
#include "dblib/Decimal.h"
#include "devices/CDeviceLink.h"
#include "devices/CSceltaRapportoChiusura.h"
#include "devices/CStampanteFiscaleDitronZip.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/tools/CDitronModel.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/QStringPrinter.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <csignal>
#include <memory>

namespace {

// Reaches the protected helpers.
class Ditron : public CStampanteFiscaleDitronZip {
public:
    using CStampanteFiscaleDitronZip::CheckDatetimeMF;
    using CStampanteFiscaleDitronZip::CStampanteFiscaleDitronZip;
    using CStampanteFiscaleDitronZip::FixInRow;
    using CStampanteFiscaleDitronZip::VerificaDescrizione;
};

// Keeps the driver's progress and error lines in order, in memory. The driver gets a plain pointer
// to it, so it has to outlive the driver; in the fixture TearDown destroys the driver first.
class RecordingLogger : public IStampanteFiscale::ILogger {
public:
    void Log(const QString& text) override { lines << text; }
    void Clear() override { lines.clear(); }
    QStringList lines;
};

// A file that cannot be opened gives "<missing>", which differs from an empty file. A test
// expecting an error text then shows whether the driver wrote something else or nothing at all.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

const QString kDitronDispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");

} // namespace

// A test stores its documents in a private database, sets the data the register should hold, calls
// connect(), and then runs the driver. It checks four traces of the work: the commands that
// reached the register model, the model's state (counter, open receipt, programming), the
// database, and the driver's files, log lines and message boxes. connect() may be called again in
// one test to start over with a new register and driver on the same database.
class DitronZipTest : public CassaFolderFixture {
protected:
    // The data folder must exist before the registry is made in it, and both before the driver is
    // created in connect(). The precisions below explain the formats in the expected commands:
    // quantities with three decimals (QTY=2.000), prices and totals with two (PREZZO=1.50).
    void SetUp() override {
        CassaFolderFixture::SetUp();
        // The port's device is a registry setting: each test its own files (tests run in
        // parallel, each with its own simulator).
        m_registry = std::make_unique<PrivateRegistry>(home());
        m_db = std::make_unique<CTestDatabase>();
        exec("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '3') "
             "MATCHING (CHIAVE)");
        exec("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') "
             "MATCHING (CHIAVE)");
        exec("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/prezzi', '2') "
             "MATCHING (CHIAVE)");
    }
    // The driver goes first, while the line, the registry and the database it uses still exist. It
    // is null in a test that never connected. The clock is reset because CClock::SetNow acts on
    // the whole process and would leak into the next test.
    void TearDown() override {
        if (m_driver) {
            m_driver->Close();
            m_driver->Destroy();
            m_driver.reset();
        }
        if (m_sim)
            m_sim->Stop();
        m_registry.reset();
        CClock::Reset();
        m_db.reset();
        CassaFolderFixture::TearDown();
    }

    CDatabase& db() { return m_db->db(); }
    void exec(const char* sql) { db().ExecuteSQL(QString::fromUtf8(sql)); }
    QString value(const QString& sql) {
        QSqlQuery q(db().Connection());
        q.exec(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // The register on a pseudo-terminal named by COM1 (or on TCP), the driver connected to it;
    // the commands of the connection (the clock query) are forgotten.
    void connect(const QString& faults = {}, int port = 1, bool tcp = false) {
        // Order matters here: mode and faults are set before the line starts, so that they apply
        // from frame 1, and the model exists only once the mode is chosen, hence reg() after
        // SetMode.
        m_sim = std::make_unique<CDeviceSimulator>();
        QString error;
        ASSERT_TRUE(m_sim->SetMode("ditron", &error)) << error.toStdString();
        ASSERT_TRUE(m_sim->SetFaults(faults, &error)) << error.toStdString();
        m_sim->SetTranscript(QDir(home()).filePath("transcript.txt"));
        reg().SetVendite(m_vendite);
        reg().SetReparti(m_reparti);
        // An invalid date means the test set no clock, and the model keeps its own.
        if (m_clock.isValid())
            reg().SetClock(m_clock);
        QString parametri;
        if (tcp) {
            // Port 0 lets the system choose a free port, so tests running in parallel do not
            // collide. The driver learns it from its parameters and needs no registry entry.
            ASSERT_TRUE(m_sim->StartTcp(0, &error)) << error.toStdString();
            parametri = QStringLiteral("tcp=127.0.0.1:%1").arg(m_sim->TcpPort());
        } else {
            ASSERT_TRUE(m_sim->StartPty(&error)) << error.toStdString();
            ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, kDitronDispositivi, "COM1", m_sim->SlavePath()));
        }
        // Everything the driver needs is handed over before Open, which already queries the
        // register's clock. The workstation name also shows in the results: it is the folder
        // cassa/CASSA1 under the data folder and the first attachment line of a receipt.
        m_driver.reset(new Ditron(&db()));
        m_driver->SetLogger(&m_logger);
        m_driver->SetPort(port);
        m_driver->SetParametri(parametri);
        m_driver->SetPostazione(QStringLiteral("CASSA1"));
        m_driver->SetIdSocieta(1);
        ASSERT_TRUE(m_driver->Create(nullptr));
        // Open sends frame 1, the clock query. ClearCommands then empties the model's list, but
        // the simulator's frame count goes on, so in the fault scripts the first command of a test
        // is frame 2.
        ASSERT_TRUE(m_driver->Open());
        reg().ClearCommands();
    }

    QString errorFile() { return readText(m_driver->GetErrorFileName()); }
    QString logFile() { return readText(m_driver->GetLogFileName()); }

    std::unique_ptr<CTestDatabase> m_db;
    // The register behind the simulator.
    CDitronModel& reg() { return *static_cast<CDitronModel*>(m_sim->Model()); }

    // reg() casts this simulator's model without a check, so it may be used only after connect()
    // has chosen the mode "ditron".
    std::unique_ptr<CDeviceSimulator> m_sim;
    std::unique_ptr<Ditron> m_driver;
    RecordingLogger m_logger;
    // Counts the message boxes raised during a test and keeps the last text, which separates
    // failures shown to the user from those that go to the files and the logger alone.
    CMessageBoxResponder m_boxes;
    // Sales, departments and clock of the register. connect() passes them on, so a test has to
    // fill them before it connects.
    QStringList m_vendite, m_reparti;
    QDateTime m_clock;
    std::unique_ptr<PrivateRegistry> m_registry;
};

// ---- primitives ------------------------------------------------------------------------

TEST_F(DitronZipTest, TheFactoryMakesTheDriverWithItsFlags) {
    // The interface is released through its own Delete(), so the pointer carries a deleter that
    // calls it.
    std::unique_ptr<IStampanteFiscale, void (*)(IStampanteFiscale*)> p(
        CStampanteFiscaleFactory::GetInterfaccia(&db(), QStringLiteral("ditronzip")),
        [](IStampanteFiscale* i) { i->Delete(); });
    ASSERT_NE(p, nullptr);
    EXPECT_NE(dynamic_cast<CStampanteFiscaleDitronZip*>(p.get()), nullptr);
    // Features 7, 8 and 9 are the ones this driver lacks; the others answer 1.
    for (int i = 0; i < IStampanteFiscale::FeatureCount; ++i)
        EXPECT_EQ(p->QueryFeature(i), (i >= 7 && i <= 9) ? 0 : 1) << i;
    EXPECT_EQ(p->GetPort(), 1);
    EXPECT_FALSE(p->SendCommand("X"));
    // The line's speed: 9600 unless the parameters say otherwise.
    EXPECT_EQ(CDeviceLink::Target(1, "").baud, 9600);
    // The speed is found among other parameters, and a value that is not a number, such as
    // "veloce", falls back to 9600 without an error.
    EXPECT_EQ(CDeviceLink::Target(1, "x=1; baud=19200").baud, 19200);
    EXPECT_EQ(CDeviceLink::Target(1, "baud=veloce").baud, 9600);
}

// A comma separates the parameters of a command and a quote ends its text, so neither may stay in
// a description: the comma becomes a full stop, the quote a blank. Accented letters, the euro
// sign, # and + become blanks too. The work is done on characters, not bytes: è takes two bytes in
// UTF-8 and yields one blank, which keeps the text's length.
TEST_F(DitronZipTest, VerificaDescrizioneWorksOnCharacters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"PANE", "PANE"},
        {"Caff\u00e8, 'doppio'", "Caff .  doppio "},
        {"10 \u20ac \"x\"", "10    x "},
        {"a-b/c:d.e", "a-b/c:d.e"},
        {"#1+2", " 1 2"},
    };
    for (const auto& c : cases) {
        QString t = QString::fromUtf8(c.in);
        Ditron::VerificaDescrizione(t);
        EXPECT_EQ(t, QString::fromUtf8(c.out)) << c.in;
    }
}

// The amount is placed at the right and the label gets what is left, less one separating blank.
// "1.234,50" takes 8 of 24, so the label keeps 15 characters. "TOTALE" and "12,50" leave 13 blanks
// between them. An amount wider than the row is not cut: the last case drops the label and returns
// 30 characters.
TEST_F(DitronZipTest, FixInRowKeepsTwentyFourCharacters) {
    const struct {
        const char* label;
        const char* value;
        const char* row;
    } cases[] = {
        {"TOTALE", "12.5", "TOTALE             12,50"},
        {"Una descrizione molto lunga", "1234.5", "Una descrizione 1.234,50"},
        {"RESTO", "-3", "RESTO              -3,00"},
        {"X", "12345678901234567890.12", " 12.345.678.901.234.567.890,12"},
    };
    for (const auto& c : cases) {
        const QString row = Ditron::FixInRow(c.label, Decimal(QString::fromLatin1(c.value), 127));
        EXPECT_EQ(row, QString::fromUtf8(c.row)) << c.label;
    }
    EXPECT_EQ(Ditron::FixInRow("TOTALE", Decimal(QStringLiteral("12.5"), 127)).size(), 24);
}

// The cases run in order on one receipt: the first opens it, the following add to it and the last
// cancels it. Moving or removing the first or last one changes what the others meet. The command
// list is emptied before each case, so a case sees its own commands alone.
TEST_F(DitronZipTest, ReceiptPrimitivesSendTheirCommands) {
    connect();
    const Decimal one(1), two(2), zero(0);
    const Decimal price(QStringLiteral("1.5"), 127);
    const auto dec = [](const char* text) { return Decimal(QString::fromLatin1(text), 127); };
    struct Case {
        const char* name;
        std::function<bool()> run;
        QStringList commands;
    };
    Ditron& d = *m_driver;
    // The rounding cases in numbers. 1.15 less 10 % is 1.035, which the sale rounds to 1.04, while
    // the register would take 0.115 as 0.12 and reach 1.03. Two pieces less 15 % make 1.955, so
    // 1.96, which is 2 x 0.98. Three less 10 % make 3.105, so 3.11, which no price in cents gives
    // three times, hence one piece. Two less 50 % make 1.15 either way, and the percentage can be
    // sent.
    const Case cases[] = {
        {"quantity 1 sends no QTY",
         [&] { return d.FiscalOpen() && d.FiscalSale("PANE", one, price, zero, 1, 3, {}); },
         {"CLEAR", "CHIAVE REG", "VEND REP=3,PREZZO=1.50,DES='PANE'"}},
        {"quantity 2 with three decimals",
         [&] { return d.FiscalSale("PANE", two, price, zero, 1, 3, {}); },
         {"VEND REP=3,QTY=2.000,PREZZO=1.50,DES='PANE'"}},
        {"negative quantity is a return",
         [&] { return d.FiscalSale("PANE", two.Negative(), price, zero, 1, 3, {}); },
         {"VEND REP=3,RESO,QTY=2.000,PREZZO=1.50,DES='PANE'"}},
        // A discounted return where the register's rounding of the percentage would give back
        // another cent than the sale does goes at the sale's amount: at its quantity when a
        // price in cents makes it, else as one piece; otherwise with its percentage.
        {"return less 10 %: -1.04, not -1.15 + 0.12",
         [&] { return d.FiscalSale("PANE", one.Negative(), dec("1.15"), dec("10"), 1, 3, {}); },
         {"VEND REP=3,RESO,PREZZO=1.04,DES='PANE'"}},
        {"return of 2 less 15 %: -1.96 at 0.98",
         [&] { return d.FiscalSale("PANE", two.Negative(), dec("1.15"), dec("15"), 1, 3, {}); },
         {"VEND REP=3,RESO,QTY=2.000,PREZZO=0.98,DES='PANE'"}},
        {"return of 3 less 10 %: -3.11 as one piece",
         [&] { return d.FiscalSale("PANE", dec("-3"), dec("1.15"), dec("10"), 1, 3, {}); },
         {"VEND REP=3,RESO,PREZZO=3.11,DES='PANE'"}},
        {"return less 50 % that rounds alike keeps its percentage",
         [&] { return d.FiscalSale("PANE", two.Negative(), dec("1.15"), dec("50"), 1, 3, {}); },
         {"VEND REP=3,RESO,QTY=2.000,PREZZO=1.15,DES='PANE'", "PERCA ALI=50.00"}},
        {"negative price is a discount, quantity and message ignored",
         [&] { return d.FiscalSale("ABBUONO", two, price.Negative(), zero, 1, 3, "8001234567890"); },
         {"SCONTO VALORE=1.50,SUBT=SI,DESCR='ABBUONO'"}},
        {"percentage, message cut at 30, description at 20",
         [&] {
             // The message is sent between the sale and its percentage. Cleaning keeps the length,
             // so the cut at 30 falls at the same character before and after it: "Messaggio. lungo
             // oltre  trent".
             return d.FiscalSale("Descrizione lunga oltre venti", one, price,
                                 Decimal(QStringLiteral("10"), 127), 1, 2,
                                 "Messaggio, lungo 'oltre' trenta caratteri");
         },
         {"VEND REP=2,PREZZO=1.50,DES='Descrizione lunga ol'", "PRMSG RIGA='Messaggio. lungo  oltre  trent'",
          "PERCA ALI=10.00"}},
        {"accents and commas in the description",
         [&] { return d.FiscalSale(QString::fromUtf8("Caff\u00e8, 'doppio'"), one, price, zero, 1, 1, {}); },
         {"VEND REP=1,PREZZO=1.50,DES='Caff .  doppio '"}},
        {"display cut at 16, with beep",
         [&] { return d.DisplayMessage("Totale da pagare adesso", "EUR 1,50", true); },
         {"VIS CLI1='Totale da pagare',CLI2='EUR 1.50',BEEP"}},
        {"cancellation", [&] { return d.FiscalCancel(); }, {"CLEAR", "INP TERM=TSTVOID", "CHIUS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reg().ClearCommands();
        EXPECT_TRUE(c.run());
        EXPECT_EQ(reg().Commands(), c.commands);
    }
    EXPECT_FALSE(reg().ReceiptOpen());
}

// Two payments, 1.00 of a type without a till code and 2.50 of a type with code 3, together cover
// the 3.50 sold. Were they short of it, the receipt would stay open after the last tender.
TEST_F(DitronZipTest, ClosingTendersAndDiscount) {
    exec("INSERT INTO DOCUMENTO (ID, NUMERO) VALUES (10, 1)");
    exec("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, CODICE_CASSA) VALUES (91, 'SENZA CODICE', NULL)");
    exec("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, CODICE_CASSA) VALUES (92, 'CARTA', 3)");
    exec("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (10, 91, '1.00')");
    exec("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (10, 92, '2.5')");
    connect();
    Ditron& d = *m_driver;
    // Discount 0 closes with SUBT; the tenders highest type first, no code gives 1.
    ASSERT_TRUE(d.FiscalOpen());
    ASSERT_TRUE(d.FiscalSale("PANE", Decimal(1), Decimal(QStringLiteral("3.50"), 127), Decimal(0), 1, 1, {}));
    reg().ClearCommands();
    EXPECT_TRUE(d.FiscalClose(10, Decimal(0)));
    EXPECT_EQ(reg().Commands(),
              QStringList({"SUBT", "ALLEG ON", "CHIUS TEND=3,IMPORTO=2.50", "CHIUS TEND=1,IMPORTO=1.00",
                           "INFO CODICE=10", "INFO CODICE=8"}));
    // The two INFO queries after the tenders supply this text: code 10 gives the receipt counter,
    // which the model starts at 41 and has now raised to 42, and code 8 the register's
    // identification. The document had no note, so the text starts with the line break that
    // otherwise separates it from the earlier note.
    EXPECT_EQ(value("SELECT NOTA FROM DOCUMENTO WHERE ID = 10"), "\r\nSco. Fisc 42 - 99MEY012345\r\n");
    // A positive discount on the subtotal; a document without payments closes in cash.
    exec("INSERT INTO DOCUMENTO (ID, NUMERO) VALUES (11, 2)");
    ASSERT_TRUE(d.FiscalOpen());
    ASSERT_TRUE(d.FiscalSale("PANE", Decimal(1), Decimal(QStringLiteral("3.50"), 127), Decimal(0), 1, 1, {}));
    reg().ClearCommands();
    // 0.505 is rounded up to 0.51 before it is sent as a subtotal discount. Without payment rows
    // the closing names tender 1 and no amount, and the log records that the document had no
    // payments.
    EXPECT_TRUE(d.FiscalClose(11, Decimal(QStringLiteral("0.505"), 127)));
    EXPECT_EQ(reg().Commands(), QStringList({"SCONTO VALORE=0.51,SUBTOT", "ALLEG ON", "CHIUS TEND=1",
                                              "INFO CODICE=10", "INFO CODICE=8"}));
    EXPECT_TRUE(logFile().contains("Documento 11 senza pagamenti")) << logFile().toStdString();
    EXPECT_EQ(reg().Counter(), 43);
}

// With port 0 the connection still works, as the bracket of SendIVA shows, but display messages
// and withdrawals are declined with false. SendIVA returns true although it sends no rate, even
// with rate 22 stored under till code 1.
TEST_F(DitronZipTest, PortZeroSendsNeitherDisplayNorWithdrawal) {
    connect({}, 0);
    CDomainPrelievoBanco prelievo;
    prelievo.Set_VALORE(Decimal(QStringLiteral("12.34"), 127));
    EXPECT_FALSE(m_driver->DisplayMessage("A", "B", false));
    EXPECT_FALSE(m_driver->PrelievoCassa(prelievo));
    EXPECT_TRUE(reg().Commands().isEmpty());
    // The VAT table with port 0: the bracket only.
    exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('22', 'IVA 22', "
         "'22', 1) MATCHING (CODICE)");
    EXPECT_TRUE(m_driver->SendIVA());
    EXPECT_EQ(reg().Commands(), QStringList({"PROG NOPRINT", "FINEPROG", "CHIAVE REG"}));
}

// The amount is keyed in as whole cents: 12.345 is rounded to 12.35 and sent as NUM=1235.
TEST_F(DitronZipTest, TillWithdrawalInCents) {
    connect();
    CDomainPrelievoBanco prelievo;
    prelievo.Set_VALORE(Decimal(QStringLiteral("12.345"), 127));
    EXPECT_TRUE(m_driver->PrelievoCassa(prelievo));
    EXPECT_EQ(reg().Commands(),
              QStringList({"CLEAR", "CHIAVE REG", "INP TERM=TSMOV", "INP NUM=4,TERM=TSSCEL",
                           "INP TERM=TSCONF", "INP NUM=1235,TERM=TSCA", "INP TERM=TSSTDS", "INP TERM=TSCA"}));
}

TEST_F(DitronZipTest, ClockDifferenceOfTenMinutesIsAccepted) {
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0, 0));
    // The program's clock is frozen, so the offsets are exact to the second: 600 seconds either
    // way pass and 601 warn. With a running clock the limit could not be tested.
    CClock::SetNow(now);
    const struct {
        int offset;
        bool warned;
    } cases[] = {{600, false}, {-600, false}, {601, true}, {-601, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // The model receives the clock in connect() and the driver compares it while opening, so
        // the offset must be set and the boxes cleared before the call.
        m_clock = now.addSecs(c.offset);
        m_boxes.Clear();
        connect();
        EXPECT_EQ(m_boxes.Count(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(
                m_boxes.LastText().startsWith("ATTENZIONE!\n\nLe date del PC e del Misurafore Fiscale"))
                << m_boxes.LastText().toStdString();
        }
        // The line is closed here because the next pass builds a new register and a new driver.
        m_driver->Close();
        m_sim->Stop();
    }
    // A refused clock query is reported in the files and the logger, with no warning: there
    // is no clock to compare.
    m_clock = now;
    m_boxes.Clear();
    m_logger.lines.clear();
    connect("paper-out@1");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // A failed clock query does not prevent the opening: the driver stays usable and the failure
    // is only recorded.
    EXPECT_TRUE(m_driver->IsOpen());
    EXPECT_EQ(errorFile().trimmed(), "Errore durante la programmazione del misuratore fiscale");
    EXPECT_TRUE(logFile().contains("INFO CODICE=7")) << logFile().toStdString();
    EXPECT_TRUE(m_logger.lines.contains("Errore durante la programmazione del misuratore fiscale"));
    QString message;
    EXPECT_TRUE(m_driver->CheckDatetimeMF(message));
}

// Articles flagged not to be printed on the receipt are listed singly, the rest is one sum. Two
// PANE at 1.50 become "Tot. FISCALE 3.00", RICARICA has its own row at 4.50, the total is 7.50,
// and 10 paid gives 2.50 back.
TEST_F(DitronZipTest, NonFiscalPrintOutAndVouchers) {
    exec("INSERT INTO DOCUMENTO (ID, NUMERO, TOTALE) VALUES (20, 3, '7.5')");
    exec("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, QUANTITA, PREZZO_IVATO) VALUES (1, 20, "
         "'PANE', '2', '1.5')");
    exec("INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_STAMPA_IN_SCONTRINO) VALUES ('NF1', 'RICARICA', 0)");
    exec("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO_IVATO) "
         "VALUES (2, 20, 'NF1', 'RICARICA', '1', '4.5')");
    connect();
    EXPECT_TRUE(m_driver->PrintDocumentoNonFiscale(20, Decimal(10)));
    EXPECT_EQ(reg().Commands(),
              QStringList({"CLEAR", "CHIAVE REG", "NOFIS APRI", "NOFIS RIGA='                    EURO'",
                           "NOFIS RIGA='Tot. FISCALE        3.00'", "NOFIS RIGA='RICARICA            4.50'",
                           "NOFIS RIGA='TOTALE              7.50'", "NOFIS RIGA='PAGATO             10.00'",
                           "NOFIS RIGA='RESTO               2.50'", "NOFIS CHIUDI"}))
        << reg().Commands().join("|").toStdString();
    const struct {
        long tipo;
        const char* terza;
    } vouchers[] = {
        {0, "NOFIS RIGA='Sconto   1.50'"},
        {1, "NOFIS RIGA='Sconto   5.00'"},
        {2, "NOFIS RIGA='Sconto'"},
        {3, "NOFIS RIGA='Sconto 3'"},
    };
    // The third row depends on the voucher's type, here for a purchase of 15. Type 0 adds 10 % of
    // it, 1.50; type 1 the fixed amount, 5.00; type 2 prints the text alone; type 3 adds 3, as 15
    // holds 5 three times.
    for (const auto& v : vouchers) {
        SCOPED_TRACE(v.tipo);
        CDomainEmissioneBuono buono(&db());
        buono.Set_F_TIPO(v.tipo);
        buono.Set_TESTO1(QStringLiteral("BUONO"));
        buono.Set_TESTO2(QStringLiteral("Grazie, a presto"));
        buono.Set_TESTO3(QStringLiteral("Sconto"));
        buono.Set_SCONTO(Decimal(10));
        buono.Set_IMPORTO(Decimal(5));
        buono.Set_IMPORTO_SOGLIA(Decimal(5));
        reg().ClearCommands();
        EXPECT_TRUE(m_driver->PrintBuonoSconto(Decimal(QStringLiteral("15"), 127), buono));
        EXPECT_EQ(reg().Commands(), QStringList({"CLEAR", "CHIAVE REG", "NOFIS APRI", "NOFIS RIGA='BUONO'",
                                                  "NOFIS RIGA='Grazie. a presto'", v.terza, "NOFIS CHIUDI"}));
    }
}

// ---- receipts of stored documents ------------------------------------------------------

class DitronReceiptTest : public DitronZipTest {
protected:
    // The figures agree with each other: 2 x 1.50, 1 x 2.00 and 10.00 less 10 % make 14.00, and
    // the payments of 4 and 10 cover it. The receipt can therefore close with no discount on the
    // subtotal. A test that changes a line or a payment has to keep this balance or expect a
    // refusal. The note starts as "nota" so that appended text is visible.
    void SetUp() override {
        DitronZipTest::SetUp();
        exec("INSERT INTO DOCUMENTO (ID, NUMERO, SERIE, DATA_DOCUMENTO, NOTA, TOTALE) "
             "VALUES (7, 7, 'A', TIMESTAMP '2026-12-14 00:00:00', 'nota', '14.00')");
        // Lines at 22 %, as a counter sale stores them with their VAT code: sold on the
        // department a new database binds to 22 %, number 1.
        exec("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, ID_IVA, "
             "ALIQUOTA_IVA) VALUES (1, 7, 'PANE', '2', '1.5', '22', '22')");
        exec("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, ID_IVA, "
             "ALIQUOTA_IVA) VALUES (2, 7, 'LATTE', '1', '2', '22', '22')");
        exec("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, SCONTO_1, "
             "ID_IVA, ALIQUOTA_IVA) VALUES (3, 7, 'OLIO', '1', '10', '10', '22', '22')");
        exec("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, CODICE_CASSA) VALUES (91, 'CONTANTI', 1)");
        exec("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, CODICE_CASSA) VALUES (92, 'CARTA', 3)");
        exec("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (7, 91, '4')");
        exec("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (7, 92, '10')");
    }
    bool print() { return m_driver->PrintDocumento(7, Decimal(QStringLiteral("14.00"), 127)); }
    QString nota() { return value("SELECT NOTA FROM DOCUMENTO WHERE ID = 7"); }

    // Frames: 1 the clock query of Open, then these.
    static QStringList whole() {
        // The numbers at the right are the ones used in the fault scripts; an entry's index is its
        // frame number less 2, so mid(0, 6) covers frames 2 to 7. The lines go out from the
        // highest ID to the lowest. The counter is read before the receipt and again after the
        // tenders, because the comparison of the two decides whether it was printed.
        return {"INFO CODICE=10",                              // 2
                "CLEAR",                                       // 3
                "CHIAVE REG",                                  // 4
                "VEND REP=1,PREZZO=10.00,DES='OLIO'",          // 5
                "PERCA ALI=10.00",                             // 6
                "VEND REP=1,PREZZO=2.00,DES='LATTE'",          // 7
                "VEND REP=1,QTY=2.000,PREZZO=1.50,DES='PANE'", // 8
                "SUBT",                                        // 9
                "ALLEG ON",                                    // 10
                "CHIUS TEND=3,IMPORTO=10.00",                  // 11
                "CHIUS TEND=1,IMPORTO=4.00",                   // 12
                "INFO CODICE=10",                              // 13
                "INFO CODICE=8",                               // 14
                "ALLEG RIGA='CASSA1'",                         // 15
                "ALLEG RIGA='Doc. #A7 - 14/12/2026'",          // 16
                "ALLEG RIGA=' '",                              // 17
                "ALLEG FINE"};                                 // 18
    }
    // What the driver sends to void an open receipt, whether a command was refused or the counter
    // stood still after the tenders.
    static QStringList cancel() { return {"CLEAR", "INP TERM=TSTVOID", "CHIUS"}; }
    // The earlier note is kept and the receipt's number and register are appended. 42 holds for
    // the first receipt of a newly started model, whose counter begins at 41.
    const QString kPrinted = QStringLiteral("nota\r\nSco. Fisc 42 - 99MEY012345\r\n");
};

TEST_F(DitronReceiptTest, WholeSequenceAndNota) {
    connect();
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Commands(), whole());
    EXPECT_EQ(reg().Counter(), 42);
    EXPECT_EQ(nota(), kPrinted);
}

TEST_F(DitronReceiptTest, OnTcpToo) {
    connect({}, 1, true);
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Commands(), whole());
}

TEST_F(DitronReceiptTest, PaperOutAtTheSecondSaleCancels) {
    // Frame 7 is the sale of LATTE. The paper is back at frame 8, so the cancellation that follows
    // is accepted.
    connect("paper-out@7,paper-in@8");
    EXPECT_FALSE(print());
    // Commands() also holds the refused sale, hence six entries before the cancellation.
    // Accepted() leaves refusals out, so its last three entries prove that the cancellation took
    // effect.
    EXPECT_EQ(reg().Commands(), whole().mid(0, 6) + cancel());
    EXPECT_EQ(reg().Accepted().mid(reg().Accepted().size() - 3), cancel());
    EXPECT_FALSE(reg().ReceiptOpen());
    EXPECT_EQ(reg().Counter(), 41);
    EXPECT_EQ(nota(), "nota");
    EXPECT_TRUE(logFile().contains("lo scontrino \u00e8 stato ANNULLATO!"));
}

TEST_F(DitronReceiptTest, SilentFromTheSecondSale) {
    connect("silent@7");
    EXPECT_FALSE(print());
    // Heard: up to the first sale; sent unanswered: the second sale, CLEAR, INP TERM=TSTVOID.
    EXPECT_EQ(reg().Commands(), whole().mid(0, 5));
    // Frame 1 is the clock query, 2 to 7 reach the second sale, 8 is CLEAR and 9 INP TERM=TSTVOID.
    // An unanswered CLEAR does not stop the cancellation, but an unanswered TSTVOID does: the
    // final CHIUS is not sent.
    EXPECT_EQ(m_sim->Frames(), 9);
    EXPECT_TRUE(m_logger.lines.contains("Annullamento dello scontrino non riuscito"));
    EXPECT_EQ(errorFile().trimmed(), "Errore durante l'annullamento dello scontrino");
    EXPECT_EQ(nota(), "nota");
}

TEST_F(DitronReceiptTest, SilenceAfterTheClosingIsResolvedByTheCounter) {
    // The register closed the receipt and its answer was lost: printed.
    connect("partial@12");
    // Frame 12 is the last tender. Its broken reply alone would look like a failure, but the
    // counter went from 41 to 42, so the driver reports success and writes the note. Reporting
    // false would invite a second receipt for the same sale.
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Counter(), 42);
    EXPECT_EQ(nota(), kPrinted);
    EXPECT_FALSE(reg().Commands().contains("INP TERM=TSTVOID"));
}

TEST_F(DitronReceiptTest, SilenceAfterTheClosingWithTheCounterUnchanged) {
    // Here the unanswered closing waits the links' real time-out, as at the counter.
    CDeviceLink::SetReplyTimeoutMs(CDeviceLink::DefaultReplyTimeoutMs);
    // The fault strikes the last tender as in the previous test, but here the register has not
    // booked it, which the driver can tell only from the counter.
    connect("noreply@12");
    EXPECT_FALSE(print());
    EXPECT_EQ(reg().Counter(), 41);
    // The unanswered tender never reached the model.
    EXPECT_EQ(reg().Commands().mid(10), QStringList({"INFO CODICE=10"}) + cancel());
    EXPECT_FALSE(reg().ReceiptOpen());
    EXPECT_EQ(nota(), "nota");
}

TEST_F(DitronReceiptTest, SilenceAfterTheClosingWithTheRegisterGone) {
    // From frame 12 on nothing is answered, so the counter cannot be read either. The driver then
    // claims neither result: it returns false, leaves the note alone and tells the user to look at
    // the register before printing again, since the receipt may exist.
    connect("silent@12");
    EXPECT_FALSE(print());
    const QString text = "Esito dello scontrino non verificabile: controllare il misuratore prima di "
                         "ristamparlo (documento 7)";
    EXPECT_EQ(errorFile().trimmed(), text);
    EXPECT_TRUE(logFile().contains(text));
    EXPECT_TRUE(m_logger.lines.contains(text));
    EXPECT_EQ(nota(), "nota");
    EXPECT_FALSE(reg().Commands().contains("INP TERM=TSTVOID"));
}

// The register acknowledges a sale 1.5 s late: the receipt is cancelled, the late answer is
// not taken for a later command's, and the next receipt on the same driver prints with the
// register's own counter in the note.
TEST_F(DitronReceiptTest, ALateAnswerIsNotTakenForTheNextCommands) {
    // Frame 7 is the sale of LATTE again. This time the register does take it, but its answer
    // comes when the driver has already given up on it and moved on to the cancellation.
    connect("late@7:1500");
    EXPECT_FALSE(print());
    EXPECT_FALSE(reg().ReceiptOpen());
    EXPECT_EQ(reg().Counter(), 41);
    EXPECT_TRUE(logFile().contains("lo scontrino \u00e8 stato ANNULLATO!")) << logFile().toStdString();
    reg().ClearCommands();
    // The same link is used again. Had the late answer stayed in the line, each reply would be
    // read one command too early and the note could carry a wrong counter.
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Commands(), whole());
    EXPECT_EQ(reg().Counter(), 42);
    EXPECT_EQ(nota(), kPrinted);
}

// The register on TCP drops the connection in the middle of the receipt and right after the
// last tender: the program lives (SIGPIPE at its default, which ends a process). In the middle
// the print fails with its message; after the tender the register is called again and its
// counter says the receipt is printed.
TEST_F(DitronReceiptTest, ADroppedConnectionFailsThePrintAndTheProgramLives) {
    // The earlier SIGPIPE action is saved here and put back after the loop, since signal actions
    // belong to the process and not to the test.
    struct sigaction previous {};
    struct sigaction fatal {};
    fatal.sa_handler = SIG_DFL;
    ASSERT_EQ(::sigaction(SIGPIPE, &fatal, &previous), 0);
    // At frame 7 the cancellation cannot be sent either, so the error file names the cancellation
    // and the log the broken connection. After frame 12 the tender had been answered, and the new
    // connection reads 42 against the 41 noted before the receipt. That case has no error text:
    // its null pointer is not read, because the branch for printed receipts skips it.
    const struct {
        const char* name;
        const char* faults;
        const char* error;
        const char* logHas;
        int counter;
        bool printed;
    } cases[] = {
        {"mid-receipt", "hangup@7", "Errore durante l'annullamento dello scontrino",
         "Comunicazione con il dispositivo interrotta", 41, false},
        {"after the tender", "hangup-after@12", nullptr, "Contatore scontrini: prima 41, ora 42", 42, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect(c.faults, 1, true);
        EXPECT_EQ(print(), c.printed);
        EXPECT_EQ(reg().Counter(), c.counter);
        if (c.printed) {
            EXPECT_TRUE(m_logger.lines.join('|').contains(c.logHas)) << m_logger.lines.join('|').toStdString();
            EXPECT_EQ(nota(), kPrinted);
        } else {
            EXPECT_EQ(errorFile().trimmed(), c.error);
            EXPECT_TRUE(logFile().contains(c.logHas)) << logFile().toStdString();
            EXPECT_EQ(nota(), "nota");
            // Whatever follows fails the same way.
            EXPECT_FALSE(print());
        }
        // The next pass starts its own register on another port, so this connection and its
        // listener are closed first.
        m_driver->Close();
        m_sim->Stop();
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST_F(DitronReceiptTest, NakOnceIsSentAgainAndPrintedOnce) {
    // Frame 5 is the first sale. A NAK means the frame was not taken, so the link may repeat it
    // without selling twice; the accepted list has the sale once.
    connect("nak@5");
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Accepted(), whole());
    EXPECT_EQ(reg().Counter(), 42);
}

TEST_F(DitronReceiptTest, RefusedAttachmentKeepsTheReceipt) {
    // Frame 15 is the first attachment line, after the tenders and the counter query. The receipt
    // is already closed and counted, so the refusal goes to the error file and the log, but the
    // print succeeds and nothing is cancelled.
    connect("paper-out@15");
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Counter(), 42);
    EXPECT_EQ(nota(), kPrinted);
    EXPECT_FALSE(reg().Commands().contains("INP TERM=TSTVOID"));
    EXPECT_EQ(errorFile().trimmed(), "Errore durante la stampa dello scontrino");
    EXPECT_TRUE(logFile().contains("righe di allegato non stampate"));
}

// Each line goes to a department bound to its own VAT rate, so that the register books it at
// that rate: the article's department when it is bound to the line's rate (the shop's "07" at
// 10 %), else the rate's department of lowest number (1 for 22 %, 4 for 4 %), whatever the
// article's. A sale line whose rate has no numbered department refuses the receipt before it
// begins, naming the line.
TEST_F(DitronReceiptTest, EachLineGoesToADepartmentOfItsOwnVatRate) {
    // Three situations are prepared. LATTE at 10 % has an article in department 07, bound to 10 %.
    // OLIO at 22 % has its article in 07 as well, which does not fit its rate. PANE at 4 % has no
    // article at all. The department ALI is bound to 5 % but its ID is not a number.
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('07', 'Bar', '10')");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('ALI', 'Alimentari', '5')");
    exec("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, ID_REPARTO) VALUES ('LAT', 'LATTE', '10', '07')");
    exec("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, ID_REPARTO) VALUES ('OL', 'OLIO', '22', '07')");
    exec("UPDATE VOCI_DOCUMENTO SET ID_IVA = '4', ALIQUOTA_IVA = '4' WHERE ID = 1");
    exec("UPDATE VOCI_DOCUMENTO SET ID_ARTICOLO = 'LAT', ID_IVA = '10', ALIQUOTA_IVA = '10' WHERE ID = 2");
    exec("UPDATE VOCI_DOCUMENTO SET ID_ARTICOLO = 'OL' WHERE ID = 3");
    connect();
    EXPECT_TRUE(print()) << errorFile().toStdString();
    // OLIO falls back to department 1 and PANE to 4, while LATTE keeps 07, sent as REP=7 without
    // the leading zero.
    EXPECT_EQ(reg().Commands().filter(QRegularExpression("^VEND ")),
              QStringList({"VEND REP=1,PREZZO=10.00,DES='OLIO'", "VEND REP=7,PREZZO=2.00,DES='LATTE'",
                           "VEND REP=4,QTY=2.000,PREZZO=1.50,DES='PANE'"}));

    // 5 % left with only a department without a number: no line may go to department 1 instead.
    exec("DELETE FROM REPARTO WHERE ID = '3'");
    exec("UPDATE VOCI_DOCUMENTO SET ID_ARTICOLO = 'OL', ID_IVA = '5', ALIQUOTA_IVA = '5' WHERE ID = 3");
    reg().ClearCommands();
    // The model lives on from the first receipt, so the counter is compared with its present value
    // and not with a fixed number.
    const int counter = reg().Counter();
    EXPECT_FALSE(print());
    // Not even the counter query was sent: the departments of the lines are settled before the
    // first command, so there is no open receipt to cancel.
    EXPECT_TRUE(reg().Commands().isEmpty()) << reg().Commands().join('|').toStdString();
    EXPECT_EQ(reg().Counter(), counter);
    EXPECT_EQ(m_driver->GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
    EXPECT_TRUE(
        errorFile().contains(QStringLiteral("Scontrino non stampato: nessun reparto del misuratore fiscale è "
                                            "associato all'aliquota IVA 5% dell'articolo \"OLIO\" (OL).")))
        << errorFile().toStdString();
}

TEST_F(DitronReceiptTest, ANotaThatCannotBeWrittenLeavesTheReceiptPrinted) {
    // The note already has 1995 characters and the receipt's text would add 30, giving 2025, which
    // the column does not take.
    exec("UPDATE DOCUMENTO SET NOTA = LPAD('', 1995, 'x') WHERE ID = 7");
    connect();
    // The paper is out and the register has counted it, so a failed database update must not turn
    // the result into false; the user is told in a message box and the log keeps the database
    // error.
    EXPECT_TRUE(print());
    EXPECT_EQ(reg().Commands(), whole());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(logFile().contains("ERRORE Database: ")) << logFile().toStdString();
    EXPECT_FALSE(reg().Commands().contains("INP TERM=TSTVOID"));
}

TEST_F(DitronReceiptTest, NothingToPrintAndTheGenericReceipt) {
    exec("INSERT INTO DOCUMENTO (ID, NUMERO) VALUES (8, 8)");
    connect();
    // Document 8 has no lines. That counts as success and sends nothing, not even the counter
    // query.
    EXPECT_TRUE(m_driver->PrintDocumento(8, Decimal(1)));
    EXPECT_TRUE(m_driver->PrintDocumentoGenerico(8, Decimal(1), Decimal(1)));
    EXPECT_TRUE(reg().Commands().isEmpty());
    // One line of the gross amount; the difference is a subtotal discount.
    EXPECT_TRUE(m_driver->PrintDocumentoGenerico(7, Decimal(QStringLiteral("14.00"), 127),
                                                 Decimal(QStringLiteral("15.5"), 127)));
    // The gross 15.50 is sold as one line on department 1 and the 1.50 above the net 14.00 is
    // taken off the subtotal, so the stored payments of 10 and 4 still cover it. Only the first
    // seven commands are compared.
    EXPECT_EQ(reg().Commands().mid(0, 7),
              QStringList({"INFO CODICE=10", "CLEAR", "CHIAVE REG", "VEND REP=1,PREZZO=15.50,DES='REP. 01'",
                           "SCONTO VALORE=1.50,SUBTOT", "ALLEG ON", "CHIUS TEND=3,IMPORTO=10.00"}));
}

// ---- programming ------------------------------------------------------------------------

class DitronProgTest : public DitronZipTest {
protected:
    // Four rates with the till codes 1, 3, 0 and 7. The register's table has places 1 to 4, so the
    // last two check that a code outside it is left out.
    void SetUp() override {
        DitronZipTest::SetUp();
        exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('Q4', 'IVA 4', "
             "'4', 1) MATCHING (CODICE)");
        exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('Q22', 'IVA "
             "22', '22', 3) MATCHING (CODICE)");
        exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('Q0', "
             "'ESENTE', '0', 0) MATCHING (CODICE)");
        exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('Q9', 'FUORI', "
             "'9', 7) MATCHING (CODICE)");
    }
    // The driver's progress lines begin with a record number, as in "2) PREP", so a prefix selects
    // one record of one kind.
    QStringList logged(const QString& prefix) {
        QStringList out;
        for (const QString& l : m_logger.lines)
            if (l.startsWith(prefix))
                out << l;
        return out;
    }
};

TEST_F(DitronProgTest, VatTableAndDepartments) {
    connect();
    EXPECT_TRUE(m_driver->SendIVA());
    QStringList piva;
    for (const QString& c : reg().Commands())
        if (c.startsWith("PIVA"))
            piva << c;
    EXPECT_TRUE(piva.contains("PIVA NR=1, ALIQ=4.00"));
    EXPECT_TRUE(piva.contains("PIVA NR=3, ALIQ=22.00"));
    EXPECT_FALSE(piva.join(";").contains("NR=7")) << "outside 1 to 4";
    EXPECT_FALSE(piva.join(";").contains("NR=0"));
    // PROG NOPRINT puts the register into programming and FINEPROG takes it out; the model refuses
    // records outside this bracket. CHIAVE REG then returns it to selling.
    EXPECT_EQ(reg().Commands().first(), "PROG NOPRINT");
    EXPECT_EQ(reg().Commands().mid(reg().Commands().size() - 2), QStringList({"FINEPROG", "CHIAVE REG"}));
    EXPECT_FALSE(reg().Programming());

    // The new departments try the number and the optional price: 31, 0 and A1 get no record, 7 is
    // sent as 07, and LIS appears only where a maximum price is stored. IDs sort as text, so 03
    // comes before 7. Names are cleaned and brought to 16 characters.
    exec("DELETE FROM REPARTO");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_MASSIMO) VALUES ('7', 'Pane, "
         "latte', 'Q4', '1.5', NULL)");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_MASSIMO) VALUES ('31', 'Oltre', "
         "'Q4', '0', NULL)");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_MASSIMO) VALUES ('0', 'Zero', "
         "'Q4', '0', NULL)");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_MASSIMO) VALUES ('A1', 'Lettere', "
         "'Q4', '0', NULL)");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, PREZZO_MASSIMO) VALUES ('03', 'Frutta e "
         "verdura fresca', 'Q22', '0', '99.5')");
    reg().ClearCommands();
    EXPECT_TRUE(m_driver->SendReparti());
    EXPECT_EQ(reg().Commands(),
              QStringList({"PROG NOPRINT",
                           "PREP NR=03, DES='Frutta e verdura', BAT=NO, IVA=3, PRE=0.00, GRU=0, LIS=99.50",
                           "PREP NR=07, DES='Pane. latte     ', BAT=NO, IVA=1, PRE=1.50, GRU=0", "FINEPROG",
                           "CHIAVE REG"}))
        << reg().Commands().join("|").toStdString();
    // Rows read and skipped count in the record numbers ("0" is 1, "03" 2, "31" 3, "7" 4).
    EXPECT_EQ(logged("2) PREP").size(), 1);
    EXPECT_EQ(logged("4) PREP").size(), 1) << m_logger.lines.join("|").toStdString();
}

// How a code becomes the register's 12 digits: 13 digits lose the last, 8 digits lose the last and
// get zeros in front (80012345 gives 000008001234), the internal 2001234 gets zeros behind it and
// COND=512, a short 12345 zeros in front, and 14 digits keep the first 12. An article without a
// code is skipped. Prices are cents in eight digits, 1.5 being 00000150. The VAT field is the till
// code plus one, so code 1 gives IVA=2. A short description replaces the long one.
TEST_F(DitronProgTest, ArticleRecords) {
    exec("DELETE FROM REPARTO");
    exec("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('3', 'Tre', 'Q4')");
    const char* rows[] = {
        "('E13', '8001234567895', 'Articolo tredici', NULL, '1.5', '3', 'Q4', 1)",
        "('E8', '80012345', 'Otto, cifre', 'Breve', '2', '3', 'Q0', 0)",
        "('INT', '2001234', 'Interno', NULL, '1234567.891', '3', 'Q22', 0)",
        "('SH', '12345', 'Corto', NULL, '0.1', '3', 'Q4', 0)",
        "('LNG', '12345678901234', 'Lungo', NULL, '10', '3', 'Q4', 0)",
        "('NOEAN', '', 'Senza', NULL, '10', '3', 'Q4', 0)",
    };
    for (const char* r : rows)
        db().ExecuteSQL(
            QStringLiteral("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, "
                           "PREZZO_PZ_EURO_IVATO, ID_REPARTO, ID_IVA, F_MODIFICATO) VALUES ") +
            QString::fromLatin1(r));
    connect();
    EXPECT_TRUE(m_driver->SendArticoli(false));
    EXPECT_EQ(
        reg().Commands(),
        QStringList(
            {"PROG NOPRINT",
             "PPLUEM CMD='IM', CODICE=000000012345, DES='Corto           ', PREZZO1=00000010, IVA=2, REP=03",
             "PPLUEM CMD='IM', CODICE=123456789012, DES='Lungo           ', PREZZO1=00001000, IVA=2, REP=03",
             "PPLUEM CMD='IM', CODICE=200123400000, DES='Interno         ', COND=512, PREZZO1=23456789, "
             "IVA=4, REP=03",
             "PPLUEM CMD='IM', CODICE=000008001234, DES='Breve           ', PREZZO1=00000200, IVA=1, REP=03",
             "PPLUEM CMD='IM', CODICE=800123456789, DES='Articolo tredici', PREZZO1=00000150, IVA=2, REP=03",
             "FINEPROG", "CHIAVE REG"}))
        << reg().Commands().join("|").toStdString();
    // Four commands are PROG NOPRINT, one record, FINEPROG and CHIAVE REG: of the six articles E13
    // alone is flagged as modified.
    reg().ClearCommands();
    EXPECT_TRUE(m_driver->SendArticoli(true));
    EXPECT_EQ(reg().Commands().size(), 4) << "only the modified article";
    // Port 0: the bracket only; clearing the articles sends nothing.
    m_driver->SetPort(0);
    reg().ClearCommands();
    EXPECT_TRUE(m_driver->SendArticoli(false));
    EXPECT_TRUE(m_driver->DeleteArticoli());
    EXPECT_EQ(reg().Commands(), QStringList({"PROG NOPRINT", "FINEPROG", "CHIAVE REG"}));
    m_driver->SetPort(1);
    reg().ClearCommands();
    // The same call as with port 0, and the same true result, but now the clearing command goes
    // out. The result alone does not tell whether the register was cleared.
    EXPECT_TRUE(m_driver->DeleteArticoli());
    EXPECT_EQ(reg().Commands(), QStringList({"EM_LINK CMD='RA', RESET"}));
}

TEST_F(DitronProgTest, PromotionsOfEachType) {
    exec("UPDATE OR INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Negozio') MATCHING (ID)");
    exec("UPDATE OR INSERT INTO SOCIETA (ID, NOME) VALUES (2, 'Altra') MATCHING (ID)");
    exec("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, PREZZO_PZ_EURO_IVATO, ID_IVA) VALUES ('P1', "
         "'8001234567895', 'Uno', '2', 'Q22')");
    exec("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, PREZZO_PZ_EURO_IVATO, ID_IVA) VALUES ('P2', "
         "NULL, 'Due', '3', 'Q22')");
    // The program's clock is set to noon of the same day the dates below are built from. An offer
    // that ends today at midnight is then already past by the hour and must still be sent, while
    // yesterday's is left out.
    const QDate today = QDate::currentDate();
    CClock::SetNow(QDateTime(today, QTime(12, 0)));
    // Inserts a promotion and ties article P1 to it. The three texts are passed to one arg() call,
    // which fills %3 to %5 in one step, so a percent sign inside one of them is not taken for a
    // placeholder. The parameter extra holds six SQL values: price, percentage, M, N, discount in
    // euro and its kind.
    auto promo = [&](int id, int tipo, const QString& fine, const char* extra, long societa = 1) {
        db().ExecuteSQL(
            QStringLiteral(
                "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, "
                "PREZZO_PROMOZIONE, SCONTO_1_PROMOZIONE, MXN_PARTE_M, MXN_PARTE_N, SCONTO_EURO, "
                "F_TIPO_SCONTO_EURO, ID_SOCIETA) VALUES (%1, %2, TIMESTAMP '2026-03-05 00:00:00', %3, %4, "
                "%5, %6)")
                .arg(id)
                .arg(tipo)
                .arg(fine, QStringLiteral("'Promo %1, \"bella\"'").arg(id), QString::fromLatin1(extra))
                .arg(societa));
        db().ExecuteSQL(
            QStringLiteral("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('P1', %1)")
                .arg(id));
    };
    const QString oggi = QStringLiteral("TIMESTAMP '%1 00:00:00'").arg(today.toString(Qt::ISODate));
    const QString ieri =
        QStringLiteral("TIMESTAMP '%1 00:00:00'").arg(today.addDays(-1).toString(Qt::ISODate));
    // The expected offers for P1, which costs 2.00. Type 0 sells 3 pieces at 1.25. Type 1 gives 15
    // % from 2 pieces. Type 2 is three for the price of two, 2 x 2.00 = 4.00. Type 3 takes 0.50
    // off two pieces, 4.00 - 0.50 = 3.50.
    promo(1, 0, oggi, "'1.25', '0', '3', '0', '0', 0");
    promo(2, 1, "NULL", "'0', '15', '2', '0', '0', 0");
    promo(3, 2, "NULL", "'0', '0', '3', '2', '0', 0");
    promo(4, 3, "NULL", "'0', '0', '2', '0', '0.5', 0");
    promo(5, 0, ieri, "'1', '0', '1', '0', '0', 0");      // ended
    promo(6, 0, "NULL", "'1', '0', '1', '0', '0', 0", 2); // another company
    // A second article in promotion 1 gets an offer of its own, as the register's offer holds one
    // unit price. Offers are therefore numbered by article and promotion: promotion 1 takes
    // numbers 1 and 2, and promotion 2 starts at 3.
    exec("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('P2', 1)");
    connect();
    EXPECT_TRUE(m_driver->SendPromozioni());
    // An end date is sent as day and month in two digits; an offer without one carries zeros in
    // both fields.
    const QString fine = QStringLiteral("GIORNOF=%1, MESEF=%2")
                             .arg(today.day(), 2, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'));
    const QString ore = QStringLiteral("OREI=0, MINUTII=0, OREF=0, MINUTIF=0, SETT=0");
    EXPECT_EQ(
        reg().Commands(),
        QStringList({"PROG NOPRINT",
                     "POFFEM CMD='IM', NUM=1, TIPO=1, GIORNOI=05, MESEI=03, " + fine + ", " + ore +
                         ", DESCR='Promo 1.  bella ', PEZZICONF=3.000, PREZZOC=1.25, PREZZOU=1.25",
                     "PPLUEM CMD='IM', CODICE=800123456789, COFF=1",
                     "POFFEM CMD='IM', NUM=2, TIPO=1, GIORNOI=05, MESEI=03, " + fine + ", " + ore +
                         ", DESCR='Promo 1.  bella ', PEZZICONF=3.000, PREZZOC=1.25, PREZZOU=1.25",
                     "PPLUEM CMD='IM', CODICE=000000000000, COFF=2",
                     "POFFEM CMD='IM', NUM=3, TIPO=2, GIORNOI=05, MESEI=03, GIORNOF=0, MESEF=0 , " + ore +
                         ", DESCR='Promo 2.  bella ', PEZZIO=2, SCOASS=0, SUBTMIN=0, SCONTO=15.00",
                     "PPLUEM CMD='IM', CODICE=800123456789, COFF=3",
                     "POFFEM CMD='IM', NUM=4, TIPO=1, GIORNOI=05, MESEI=03, GIORNOF=0, MESEF=0 , " + ore +
                         ", DESCR='Promo 3.  bella ', PEZZICONF=3.000, PREZZOC=4.00, PREZZOU=2.00",
                     "PPLUEM CMD='IM', CODICE=800123456789, COFF=4",
                     "POFFEM CMD='IM', NUM=5, TIPO=1, GIORNOI=05, MESEI=03, GIORNOF=0, MESEF=0 , " + ore +
                         ", DESCR='Promo 4.  bella ', PEZZICONF=2.000, PREZZOC=3.50, PREZZOU=2.00",
                     "PPLUEM CMD='IM', CODICE=800123456789, COFF=5", "FINEPROG", "CHIAVE REG"}))
        << reg().Commands().join("\n").toStdString();
    // Progress lines: an offer by its number, its article by the place in the promotion.
    EXPECT_TRUE(m_logger.lines.contains("2) PPLUEM CMD='IM', CODICE=000000000000, COFF=2 - 0 - "))
        << m_logger.lines.join("\n").toStdString();
    EXPECT_TRUE(m_logger.lines.contains("1) PPLUEM CMD='IM', CODICE=800123456789, COFF=5 - 0 - "));
    // Clearing the promotions: the empty file goes once sent.
    reg().ClearCommands();
    // The promotions are cleared by transferring a file whose name the command carries. The folder
    // must hold no such file afterwards.
    EXPECT_TRUE(m_driver->DeletePromozioni());
    ASSERT_EQ(reg().Commands().size(), 1);
    EXPECT_TRUE(reg().Commands().first().startsWith("EM_LINK CMD='UO', FILE='"));
    EXPECT_TRUE(QDir(QDir(home()).filePath("cassa/CASSA1")).entryList({"DZO*"}, QDir::Files).isEmpty());
}

TEST_F(DitronProgTest, RefusalsAndDatabaseErrorsEndTheBracket) {
    // A refused PROG NOPRINT: no record at all.
    exec("UPDATE OR INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Negozio') MATCHING (ID)");
    exec("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, PREZZO_PZ_EURO_IVATO, ID_IVA) VALUES ('P1', "
         "'8001234567895', 'Uno', '2', 'Q22')");
    exec("INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DESCRIZIONE, PREZZO_PROMOZIONE, MXN_PARTE_M, "
         "ID_SOCIETA) VALUES (1, 0, 'P', '1', '1', 1)");
    exec("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('P1', 1)");
    // Frame 2 is PROG NOPRINT itself. As programming never began, there is nothing to end and
    // FINEPROG is not sent either.
    connect("paper-out@2,paper-in@3");
    EXPECT_FALSE(m_driver->SendPromozioni());
    EXPECT_EQ(reg().Commands(), QStringList({"PROG NOPRINT"}));
    // A refused record: the bracket still ends.
    reg().ClearCommands();
    m_sim->Stop();
    // Frame 2 opens the bracket, 3 is the first rate and 4 the second, which is refused. With the
    // paper back at frame 5 the closing commands are accepted; without them the register would
    // stay in programming and refuse to sell.
    connect("paper-out@4,paper-in@5");
    EXPECT_FALSE(m_driver->SendIVA());
    EXPECT_EQ(reg().Commands().mid(reg().Commands().size() - 2), QStringList({"FINEPROG", "CHIAVE REG"}));
    EXPECT_EQ(errorFile().trimmed(), "Errore durante la programmazione del misuratore fiscale");
    // A database error: reported, and the register is not left in programming.
    m_sim->Stop();
    connect();
    m_boxes.Clear();
    // A database that was never opened makes the query fail after PROG NOPRINT has been sent, the
    // moment at which an early return would leave the register in programming.
    CDatabase closed;
    m_driver->SetDatabase(&closed);
    EXPECT_FALSE(m_driver->SendReparti());
    // The driver keeps a pointer, and the local database dies at the end of this test, before
    // TearDown closes the driver. The real one is therefore put back.
    m_driver->SetDatabase(&db());
    EXPECT_EQ(reg().Commands(), QStringList({"PROG NOPRINT", "FINEPROG", "CHIAVE REG"}));
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_FALSE(reg().Programming());
}

TEST_F(DitronProgTest, ClosureAndReportTakeTheChosenType) {
    connect();
    EXPECT_TRUE(m_driver->SendChiusura());
    EXPECT_TRUE(m_driver->PrintEcrReport());
    // The chooser belongs to the whole process; the previous one is kept and restored below. A
    // choice of 9 is not on the list of closures, and the driver falls back to type 2, the same as
    // when nobody chooses.
    const auto previous = CSceltaRapportoChiusura::SetChooser(
        [](const QString&, const QList<CSceltaRapportoChiusura::CItem>&) { return 9L; });
    EXPECT_TRUE(m_driver->SendChiusura());
    // The answer depends on the list's name and length, so REPORT NUM=4 also proves that the
    // driver offered the four reports and not the closures.
    CSceltaRapportoChiusura::SetChooser(
        [](const QString& lista, const QList<CSceltaRapportoChiusura::CItem>& items) {
            return lista == "rapporto" && items.size() == 4 ? 4L : 3L;
        });
    EXPECT_TRUE(m_driver->PrintEcrReport());
    CSceltaRapportoChiusura::SetChooser(previous);
    EXPECT_EQ(reg().Commands(), QStringList({"CLEAR", "AZZGIO TIPO=2", "CHIAVE REG", "CLEAR",
                                              "REPORT NUM=2,MODO=0", "CHIAVE REG", "CLEAR", "AZZGIO TIPO=2",
                                              "CHIAVE REG", "CLEAR", "REPORT NUM=4,MODO=0", "CHIAVE REG"}));
    m_driver->SetPort(0);
    EXPECT_FALSE(m_driver->SendChiusura());
}

// ---- read-back --------------------------------------------------------------------------

class DitronReadBackTest : public DitronProgTest {
protected:
    // Sales records as the register sends them, with their awkward forms: blank lines, a doubled
    // comma, an unknown article and a zero quantity. The 12 digits lack the final digit of the
    // stored code, so 800123456789 has to find article A1.
    void SetUp() override {
        DitronProgTest::SetUp();
        exec("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE) VALUES ('A1', '8001234567897', 'Tredici')");
        exec("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE) VALUES ('A3', '2001234', 'Interno')");
        m_vendite = QStringList{
            "800123456789,1,2,,3,4,5,6,7,000002500,000000375", // ",," counts as one comma
            "",
            "200123400000,1,2,3,4,5,6,7,000001000,000000150",
            "999999999990,1,2,3,4,5,6,7,000001000,000000100", // no such article
            "800123456789,1,2,3,4,5,6,7,000000000,000000000", // zero quantity
        };
        // Seven digits precede the fields. Department 2 sold nothing and is left out; department 3
        // has QTY without a value and is stored with an empty quantity, which shows below as two
        // blanks in "03  1.5".
        m_reparti = QStringList{"0000001REP=1, QTY=10, TOT=25.50", "", "0000002REP=2, QTY=0, TOT=0",
                                "0000003REP=3, QTY, TOT=1.5"};
    }
    QString rows(const char* table) { return SalesRows(db(), table); }
};

TEST_F(DitronReadBackTest, SalesPerArticleAndDepartment) {
    connect();
    EXPECT_TRUE(m_driver->ReadVendite());
    // The texts as the register wrote them, with their decimal points put in.
    EXPECT_EQ(rows("VENDITA_MISURATORE"), "A1 000002.500 0000003.75|A3 000001.000 0000001.50")
        << m_logger.lines.join("|").toStdString() << m_boxes.LastText().toStdString()
        << readText(QDir(home()).filePath("cassa/CASSA1/VENDITE.TXT")).toStdString();
    EXPECT_TRUE(m_logger.lines.contains("1) ARTICOLO = 800123456789,1,2,,3,4,5,6,7,000002500,000000375"));
    EXPECT_TRUE(m_logger.lines.contains("3) ARTICOLO = 200123400000,1,2,3,4,5,6,7,000001000,000000150"));
    EXPECT_TRUE(m_driver->ReadVenditeReparti());
    EXPECT_EQ(rows("VENDITA_REPARTO_MISURATORE"), "01 10 25.50|03  1.5")
        << rows("VENDITA_REPARTO_MISURATORE").toStdString();
    EXPECT_TRUE(reg().Commands().last().startsWith("LEGGI NF=22,FILE='"));
    // Clearing the sales sends the transfer with CLEAR and leaves no file.
    EXPECT_TRUE(m_driver->DeleteVendite());
    // The clearing is the sales transfer with CLEAR at its end. The file it brings is removed, so
    // that old sales cannot be read as new ones.
    EXPECT_TRUE(reg().Commands().last().endsWith("SELEZ=3, ERR='ERRORI.TXT', CLEAR"));
    EXPECT_FALSE(QFile::exists(QDir(home()).filePath("cassa/CASSA1/VENDITE.TXT")));
}

TEST_F(DitronReadBackTest, AFailedTransferKeepsThePreviousRows) {
    // Frames: 1 the clock, 2 the first read-back, 3 the one cut mid-line, 4 the refused one.
    connect("partial@3,paper-out@4");
    ASSERT_TRUE(m_driver->ReadVendite());
    // The rows of the good read-back are the measure for both failures. The stored sales are
    // replaced only when a transfer has come in whole, so neither half a file nor a refusal may
    // change them.
    const QString before = rows("VENDITA_MISURATORE");
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(m_driver->ReadVendite());
    EXPECT_EQ(rows("VENDITA_MISURATORE"), before);
    EXPECT_EQ(errorFile().trimmed(), "Errore durante la ricezione delle vendite.");
    // The half-received file is deleted too; left there, it would look like a complete one.
    EXPECT_FALSE(QFile::exists(QDir(home()).filePath("cassa/CASSA1/VENDITE.TXT")));
    EXPECT_FALSE(m_driver->ReadVendite());
    EXPECT_EQ(rows("VENDITA_MISURATORE"), before);
    EXPECT_FALSE(QFile::exists(QDir(home()).filePath("cassa/CASSA1/VENDITE.TXT")));
}

TEST_F(DitronReadBackTest, AStopEndsTheWorkAndTheBracketAndDrainsTheTransfer) {
    exec("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('Q10', 'IVA 10', "
         "'10', 2) MATCHING (CODICE)");
    connect();
    int asked = 0;
    // The first question is answered "go on" and the second "stop", so one rate is sent before the
    // stop. The extra rate stored above makes sure that more were waiting.
    m_driver->SetCancelCheck([&asked] { return ++asked > 1; });
    EXPECT_FALSE(m_driver->SendIVA());
    EXPECT_TRUE(m_driver->WasCancelled());
    const QStringList sent = reg().Commands();
    EXPECT_EQ(sent.size(), 4) << sent.join("|").toStdString(); // the bracket and one record
    EXPECT_EQ(sent.mid(2), QStringList({"FINEPROG", "CHIAVE REG"}));
    // A transfer stopped on its way is read to its end: the next command gets its own answer.
    m_driver->SetCancelCheck([] { return true; });
    EXPECT_FALSE(m_driver->ReadVendite());
    // An empty function removes the check. Without this the calls that follow would be stopped as
    // well, and the driver would keep asking a function of this test.
    m_driver->SetCancelCheck({});
    // A short command right after the stopped transfer: it would read a leftover piece of the file
    // as its answer if the line had not been emptied. The complete read-back below then shows that
    // the transfer itself still works.
    EXPECT_TRUE(m_driver->DisplayMessage("A", "B", false));
    EXPECT_TRUE(m_driver->ReadVendite());
    EXPECT_EQ(rows("VENDITA_MISURATORE"), "A1 000002.500 0000003.75|A3 000001.000 0000001.50");
}

// ---- the register model ---------------------------------------------------------------

// devsim ditron on a pseudo-terminal: the answers the driver reads and the refusals it reports.
TEST_F(CassaFolderFixture, DevsimDitronAnswersAsTheRegister) {
    // The model runs in its own process here and the test speaks to it through a bare link,
    // without the driver, so the answers themselves are under test.
    QProcess devsim;
    devsim.start(DEVSIM_PROGRAM, {"ditron", "--pty"});
    ASSERT_TRUE(devsim.waitForStarted(kHangLimitMs));
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    CDeviceLink::CTarget target;
    target.kind = CDeviceLink::CTarget::eDevice;
    target.path = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    CDeviceLink link({});
    QString error;
    ASSERT_TRUE(link.Open(target, &error)) << error.toStdString();
    // Puts the status character before the text, which begins with a bar: the counter query gives
    // "0|41", where 0 means accepted. A failed exchange would give another string and show up in
    // the comparison.
    auto answer = [&](const QString& command) {
        const CDeviceLink::CReply r = link.Exchange(command);
        return QString(QLatin1Char(r.status)) + r.text;
    };
    // The commands share one register, so their order is part of the test. The refused sales open
    // no receipt, the good one does, and programming is refused until the tender closes it. That
    // closing raises the counter from 41 to 42. Programming is then allowed, and the PIVA refused
    // at first is accepted.
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        {"INFO CODICE=10", "0|41"},
        {"INFO CODICE=8", "0|'99MEY012345'"},
        {"SUBT", "5|SEQUENZA ERRATA"},                 // no receipt open
        {"PIVA NR=1, ALIQ=4.00", "5|SEQUENZA ERRATA"}, // not programming
        {"FOO BAR", "3|COMANDO SCONOSCIUTO"},
        {"CHIAVE REG", "0|"},
        {"VEND REP=1,PREZZO=1.00,DES='A'B'", "7|TESTO NON VALIDO"}, // a quote inside the text
        {"VEND REP=1,PREZZO=1.00,DES='A,B'", "7|TESTO NON VALIDO"}, // a comma inside the text
        {"VEND REP=1,PREZZO=1.00,DES='PANE'", "0|"},
        {"PROG NOPRINT", "5|SEQUENZA ERRATA"}, // inside a receipt
        {"CHIUS TEND=1", "0|"},
        {"INFO CODICE=10", "0|42"},
        {"PROG NOPRINT", "0|"},
        {"PIVA NR=1, ALIQ=4.00", "0|"},
        {"FINEPROG", "0|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.command), c.answer) << c.command;
    // The clock's value changes with each run, so its form alone is checked: a quoted day, month
    // and year, then the time.
    EXPECT_TRUE(answer("INFO CODICE=7")
                    .contains(QRegularExpression("^0\\|'\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d'$")));
    link.Close();
    devsim.terminate();
    ASSERT_TRUE(devsim.waitForFinished(kHangLimitMs));
    // Exit code 0 after terminate() shows that the program handles the signal and ends by itself;
    // a process killed by it would not report a normal exit.
    EXPECT_EQ(devsim.exitCode(), 0);
}

TEST_F(DitronReadBackTest, AnEmptyFileEmptiesTheSales) {
    // Overrides the data prepared in SetUp, which is possible because connect() has not yet passed
    // it to the register.
    m_vendite.clear();
    m_reparti = QStringList{"", ""};
    exec("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('OLD', '1', '1')");
    exec("INSERT INTO VENDITA_REPARTO_MISURATORE (ID_REPARTO, QUANTITA, TOTALE_IVATO) VALUES ('09', '1', "
         "'1')");
    connect();
    // A transfer that succeeds without lines means that nothing was sold, so the old rows are
    // deleted. That differs from a failed transfer, which keeps them.
    EXPECT_TRUE(m_driver->ReadVendite());
    EXPECT_TRUE(m_driver->ReadVenditeReparti());
    EXPECT_EQ(rows("VENDITA_MISURATORE"), "");
    EXPECT_EQ(rows("VENDITA_REPARTO_MISURATORE"), "");
    EXPECT_TRUE(m_logger.lines.isEmpty()) << "empty lines are not logged";
}

TEST_F(DitronReceiptTest, PaymentsShortOfTheTotalLeaveNoReceiptOpen) {
    // Without the card payment 4.00 of 14.00 is covered. The register accepts the tender but keeps
    // the receipt open for the rest.
    exec("DELETE FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = 7 AND ID_TIPO_PAGAMENTO = 92");
    connect();
    EXPECT_FALSE(print());
    // Index 9 is frame 11, now the only tender. It was not refused, so the unchanged counter is
    // what tells the driver that the receipt did not close, and it cancels.
    EXPECT_EQ(reg().Commands().mid(9),
              QStringList({"CHIUS TEND=1,IMPORTO=4.00", "INFO CODICE=10"}) + cancel());
    EXPECT_FALSE(reg().ReceiptOpen());
    EXPECT_EQ(reg().Counter(), 41);
    EXPECT_EQ(nota(), "nota");
    EXPECT_TRUE(errorFile().startsWith("I pagamenti non coprono il totale")) << errorFile().toStdString();
}

// What the driver tells of each receipt: the counter decides between printed and not printed;
// only a register that stops answering once the tenders went out leaves the outcome unknown.
TEST_F(DitronReceiptTest, TheReceiptOutcomeFollowsTheRegister) {
    using E = IStampanteFiscale::EEsitoScontrino;
    // The faults at frames 7, 11 and 12 stand for before, at and after the first tender. Silence
    // at 7 is still "not printed", though the cancellation fails, because no tender had been sent
    // and the receipt cannot have closed. Silence at 11 is unknown: a tender went out and the
    // counter can no longer be asked. In the other tender cases the counter answers, 42 for
    // printed and 41 for not.
    const struct {
        const char* faults;
        bool tcp;
        bool printed;
        E esito;
        int counter;
    } cases[] = {
        {"", false, true, IStampanteFiscale::eEsitoStampato, 42},
        {"paper-out@7,paper-in@8", false, false, IStampanteFiscale::eEsitoNonStampato, 41},
        {"silent@7", false, false, IStampanteFiscale::eEsitoNonStampato, 41},
        {"partial@12", false, true, IStampanteFiscale::eEsitoStampato, 42},
        {"noreply@12", false, false, IStampanteFiscale::eEsitoNonStampato, 41},
        {"silent@11", false, false, IStampanteFiscale::eEsitoIgnoto, 41},
        // The register on the network is called again: its counter says printed.
        {"hangup-after@12", true, true, IStampanteFiscale::eEsitoStampato, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        connect(c.faults, 1, c.tcp);
        EXPECT_EQ(print(), c.printed);
        EXPECT_EQ(m_driver->GetEsitoScontrino(), c.esito);
        EXPECT_EQ(reg().Counter(), c.counter);
        // The driver is destroyed in each pass, so the outcome read in the next one cannot be left
        // over from this receipt.
        m_driver->Close();
        m_driver->Destroy();
        m_driver.reset();
        m_sim->Stop();
    }
}
