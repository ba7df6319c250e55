// The Sarema driver against its line simulator on a pseudo-terminal: the parameter keys, the
// programming commands byte for byte, the read-back, the receipt with its faults, and the
// worker's life.
#include "CassaFixture.h"
#include "PrivateRegistry.h"
#include "SalesRows.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleSaremaLanguage.h"
#include "devices/tools/CSaremaSimulator.h"
#include "platform/CClock.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

// The tests run the driver against a simulated printer whose pseudo-terminal is registered as
// COM3, with settings, articles and receipts in a temporary database. The driver's worker carries
// the commands over the line, so the tests wait for the simulator to have received them and then
// compare the texts. Results are also read from the sales table, the error file and, for port 0,
// the input and output files. start() builds simulator and driver in that order, and they must be
// taken down in the reverse one.
const QString kSaremaDispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");

// Makes the names of the FILE port's input and output files public, so that tests can write the
// one and read the other.
class SaremaProbe : public CStampanteFiscaleSaremaLanguage {
public:
    using CStampanteFiscaleSaremaLanguage::CStampanteFiscaleSaremaLanguage;
    using IStampanteFiscale::GetInputFileName;
    using IStampanteFiscale::GetOutputFileName;
};

// A file that cannot be opened gives "<missing>", so it is not mistaken for an empty one.
QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
}

} // namespace

class SaremaTest : public CassaFolderFixture {
protected:
    // The configuration reader is pointed at the test database before any driver exists. The four
    // precision keys are set to 2 so that the expected amounts and quantities do not hang on a new
    // database's defaults.
    void SetUp() override {
        CassaFolderFixture::SetUp();
        db = std::make_unique<CTestDatabase>();
        CConfigReader::SetApplicationDatabase(&db->db());
        for (const char* key : {"precisione/prezzi", "precisione/sconti", "precisione/quantita", "precisione/totali"})
            setting(key, "2");
    }
    // The driver goes first because it uses the line, the simulator and the database. The
    // configuration reader must let go of the database before db is destroyed, or it would keep a
    // dangling pointer.
    void TearDown() override {
        driver.reset();
        sim.reset();
        CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, kSaremaDispositivi, "COM3");
        CConfigReader::SetApplicationDatabase(nullptr);
        db.reset();
        CassaFolderFixture::TearDown();
    }
    // MATCHING on the key makes a second call replace the value instead of adding a row.
    void setting(const QString& key, const QString& value) {
        db->db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                            {key, value});
    }
    void sql(const QString& text, const QVariantList& values = {}) { db->db().ExecuteSQL(text, values); }
    // The printer on COM3 and a driver opened on it (interval 5 ms, 40 attempts).
    void start(const QString& faults = {}, bool open = true) {
        sim = std::make_unique<CSaremaSimulator>();
        QString error;
        ASSERT_TRUE(sim->SetFaults("syn=5," + faults, &error)) << error.toStdString();
        ASSERT_TRUE(sim->StartPty(&error)) << error.toStdString();
        // SetPort(3) stands for COM3, and this value leads from that name to the pseudo-terminal,
        // so it has to be there before Open.
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, kSaremaDispositivi, "COM3", sim->SlavePath()));
        driver = std::make_unique<SaremaProbe>(&db->db());
        driver->SetPort(3);
        driver->SetPostazione("CASSA1");
        driver->SetIdSocieta(1);
        driver->SetParametri("interval=5;retry=40");
        ASSERT_TRUE(driver->Create(nullptr));
        // With open false the driver is created but has no open port, which lets a test change the
        // port or parameters, or try calls too early.
        if (open) {
            ASSERT_TRUE(driver->Open());
        }
    }
    QString error() { return fileText(driver->GetErrorFileName()).trimmed(); }
    // The commands the printer received, once it has `n` of them.
    QStringList commands(int n) {
        // A command can reach the simulator's list after the driver's call has returned, hence the
        // wait. The result is the whole list since the simulator started, including what came from
        // earlier calls, so later checks count on from there or use mid().
        WaitUntil([&] { return sim->Commands().size() >= n; });
        return sim->Commands();
    }
    // The rows differ where the commands do: A is marked modified and B is not, A's short text has
    // an apostrophe and dots, and VAT code ES has no register code.
    void articles() {
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('22', 'Ordinaria', '22', 1)");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('10', 'Ridotta', '10', 2)");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('ES', 'Esente', '0', NULL)");
        // The shop's department alone, in place of those a new database carries.
        sql("DELETE FROM REPARTO");
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_MASSIMO, PREZZO_UNO) VALUES ('1', 'Drogheria', '22', '999.99', '1.5')");
        sql("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, ID_IVA, ID_REPARTO, PREZZO_PZ_EURO_IVATO, F_MODIFICATO) "
            "VALUES ('A', '8000000000017', 'Olio', 'L''olio d.o.p.', '22', '1', '2.5', 1)");
        sql("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, ID_IVA, ID_REPARTO, PREZZO_PZ_EURO_IVATO, F_MODIFICATO) "
            "VALUES ('B', '8000000000024', 'Pasta', 'Pasta 500g', '10', '1', '0.99', 0)");
    }
    // A receipt: "Pane" 1 x 1.00 + 10%, then "Formaggio" 0.5 x 10.00 + 22% with 10% off; 5% extra.
    // Each line on the department of its VAT rate a new database carries: 10 % on 2, 22 % on 1.
    void receipt(const char* quantitaPane = "1") {
        sql("INSERT INTO DOCUMENTO (ID, SCONTO_EXTRA) VALUES (700, '5')");
        sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, PREZZO, ID_IVA, ALIQUOTA_IVA, "
            "QUANTITA, SCONTO_1) VALUES (2, 700, 'Pane', '1', '10', '10', ?, '0')",
            {QString::fromLatin1(quantitaPane)});
        sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, PREZZO, ID_IVA, ALIQUOTA_IVA, "
            "QUANTITA, SCONTO_1) VALUES (1, 700, 'Formaggio d''alpe stagionato', '10', '22', '22', '0.5', "
            "'10')");
    }

    // Members are destroyed from the last to the first, so the private registry outlasts driver,
    // simulator and database even when TearDown has not reset them.
    PrivateRegistry registry;
    std::unique_ptr<CTestDatabase> db;
    std::unique_ptr<CSaremaSimulator> sim;
    std::unique_ptr<SaremaProbe> driver;
};

TEST(SaremaTextsTest, ErrorsFieldsAndCleanTexts) {
    EXPECT_EQ(CStampanteFiscaleSaremaLanguage::SaremaError(-1000),
              "Codice -1000 - Scrittura non eseguita per mancanza di sincronismo.");
    // A code without a text of its own still gives a full message.
    EXPECT_EQ(CStampanteFiscaleSaremaLanguage::SaremaError(-209), "Codice -209 - Errore sconosciuto.");
    EXPECT_EQ(CStampanteFiscaleSaremaLanguage::SaremaError(-4), "Codice -4 - Baud Rate non valido.");
    QStringList campi;
    // Comma and semicolon both separate fields, and blanks around a field are dropped.
    CStampanteFiscaleSaremaLanguage::SpacchettaRecord(" RDUM, N1 ;C8000000000017,P250,Q2", campi);
    EXPECT_EQ(campi, QStringList({"RDUM", "N1", "C8000000000017", "P250", "Q2"}));
    // Splitting stops at the first empty field, so P1 is lost. The list is also emptied first, as
    // nothing of the previous record remains.
    CStampanteFiscaleSaremaLanguage::SpacchettaRecord("RDUM,,P1", campi);
    EXPECT_EQ(campi, QStringList({"RDUM"}));
    QString valore;
    // The name is matched by its first letter: "Prezzo" finds P250 and yields what follows the P.
    EXPECT_TRUE(CStampanteFiscaleSaremaLanguage::RicercaSpecifica({"RDUM", "P250"}, "Prezzo", valore));
    EXPECT_EQ(valore, "250");
    EXPECT_FALSE(CStampanteFiscaleSaremaLanguage::RicercaSpecifica({"RDUM", "P250"}, "Q", valore));
    QString testo = QString::fromUtf8("L'olio d.o.p. è 1a;b,c");
    CStampanteFiscaleSaremaLanguage::BonificaStringa(testo);
    // Characters are replaced one for one, so the length stays the same. The four blanks before 1a
    // are the dot, a blank, the accented letter and another blank.
    EXPECT_EQ(testo, "L olio d o p    1a b c");
}

TEST_F(SaremaTest, FactoryFlagsAndParameterKeys) {
    IStampanteFiscale* made = CStampanteFiscaleFactory::GetInterfaccia(&db->db(), "saremaextra");
    ASSERT_NE(dynamic_cast<CStampanteFiscaleSaremaLanguage*>(made), nullptr);
    // The driver must answer 1 for features 0 to 6, 11, 14 and 15, and 0 for the others up to
    // FeatureCount.
    for (int f = 0; f < IStampanteFiscale::FeatureCount; ++f)
        EXPECT_EQ(made->QueryFeature(f), (f <= 6 || f == 11 || f == 14 || f == 15) ? 1 : 0) << f;
    made->Delete();

    start({}, false);
    // Blanks around a key or value are accepted, and the later Baud=1200 does not displace 19200.
    driver->SetParametri("baud=19200; interval=50;retry=20 ;Baud=1200");
    ASSERT_TRUE(driver->Open());
    EXPECT_EQ(driver->GetBaud(), 19200);
    EXPECT_EQ(driver->GetIntervallo(), 50);
    EXPECT_EQ(driver->GetTentativi(), 20);
    EXPECT_TRUE(driver->IsWorkerRunning());
    // One worker per driver: a second Open is refused and leaves the first running.
    EXPECT_FALSE(driver->Open());
    EXPECT_EQ(error(), "Codice -3 - Porta gia' aperta");
    EXPECT_TRUE(driver->IsWorkerRunning());
    EXPECT_TRUE(driver->Close());
    EXPECT_FALSE(driver->IsWorkerRunning());
    EXPECT_FALSE(driver->IsOpen());
    // A baud rate the port does not know.
    driver->SetParametri("baud=1234");
    // The rate is checked before the worker starts, so a refused Open leaves no thread behind.
    EXPECT_FALSE(driver->Open());
    EXPECT_EQ(error(), "Codice -4 - Baud Rate non valido.");
    EXPECT_FALSE(driver->IsWorkerRunning());
}

TEST_F(SaremaTest, ProgrammingCommandsOnTheLineAndOnFile) {
    articles();
    start();
    EXPECT_TRUE(driver->SendIVA());
    EXPECT_TRUE(driver->SendArticoli(false));
    EXPECT_TRUE(driver->SendArticoli(true));
    EXPECT_TRUE(driver->SendReparti());
    EXPECT_TRUE(driver->DeleteArticoli());
    // Prices are cents with at least three digits: 0.99 gives P099 and 1.5 gives P150. Both rates
    // share one VAT command, and ES is left out. SendArticoli(false) sends A and B,
    // SendArticoli(true) just A, the modified one. The group command comes before the departments.
    const QStringList expected = {
        "LOAD, @6 ,N1, I2200, J1000",
        "LOAD, @B, N1, C8000000000017, :L olio d o p , P250, R1;",
        "LOAD, @B, N1, C8000000000024, :Pasta 500g, P099, R1;",
        "LOAD, @B, N1, C8000000000017, :L olio d o p , P250, R1;",
        "LOAD, @7, N1, :GRUPPO1;",
        "LOAD, @R, N1, :Drogheria, V1, B1, M99999, P150;",
        "BLKC, @B;",
    };
    EXPECT_EQ(commands(expected.size()), expected);
    // Six of the seven commands are LOADs and get this reply; BLKC is the seventh.
    EXPECT_EQ(sim->Transcript().count("< RLOA"), 6);
    // The simulator marks a command that breaks its grammar with "! ", so a count of zero means it
    // accepted them all.
    EXPECT_EQ(sim->Transcript().count("! "), 0) << sim->Transcript().toStdString();

    // A code with a separator of the language is refused, never pasted into a command.
    sql("UPDATE ARTICOLO SET CODICE_EAN = '80;0' WHERE ID = 'B'");
    EXPECT_FALSE(driver->SendArticoli(false));
    EXPECT_TRUE(error().contains("articolo B")) << error().toStdString();
    // The count went from 7 to 8: A was sent again before B was refused.
    EXPECT_EQ(commands(8).size(), 8);
    EXPECT_TRUE(driver->Close());

    // A command the printer refuses ("ERRO": a department without description) is a failure.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('2', '', '22')");
    EXPECT_TRUE(driver->Open());
    EXPECT_FALSE(driver->SendReparti());
    EXPECT_EQ(error(), "Codice -1 - Errore generico.");
    // The simulator kept running while the port was closed, so the list goes on from entry 8.
    // Missing prices of department 2 are sent as 000, and the failure comes from the reply to the
    // last command.
    EXPECT_EQ(commands(11).mid(8), QStringList({"LOAD, @7, N1, :GRUPPO1;", "LOAD, @R, N1, :Drogheria, V1, B1, M99999, P150;",
                                                 "LOAD, @R, N2, :, V1, B1, M000, P000;"}));
    EXPECT_TRUE(driver->Close());
    // Without this the FILE part below would write department 2 as well.
    sql("DELETE FROM REPARTO WHERE ID = '2'");

    // FILE: the same commands, one a line, in SAREMAOUT.TXT.
    driver->SetPort(0);
    ASSERT_TRUE(driver->Open());
    EXPECT_TRUE(driver->SendIVA());
    EXPECT_EQ(fileText(driver->GetOutputFileName()), "LOAD, @6 ,N1, I2200, J1000\r\n");
    EXPECT_TRUE(driver->SendReparti());
    // The VAT line is gone: each of these sends starts the file anew.
    EXPECT_EQ(fileText(driver->GetOutputFileName()),
              "LOAD, @7, N1, :GRUPPO1;\r\nLOAD, @R, N1, :Drogheria, V1, B1, M99999, P150;\r\n");
}

TEST_F(SaremaTest, PromotionsNumberMixAndMatchAndWarnOfTheRest) {
    articles();
    // The promotions start on 2026-01-01, so a fixed day after that keeps them running whatever
    // the real date.
    CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    sql("UPDATE OR INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Mia') MATCHING (ID)");
    // The placeholders are ID, type, text, subtotal flag, M, N, percent, euro discount and price.
    // The rows below use type 0 for a fixed price, 1 for a percentage, 2 for M for N and 3 for an
    // amount off.
    const char* insert = "INSERT INTO PROMOZIONE (ID, ID_SOCIETA, TIPO_PROMOZIONE, DESCRIZIONE, DATA_INIZIO, F_SUBTOTALE, "
                         "MXN_PARTE_M, MXN_PARTE_N, SCONTO_1_PROMOZIONE, SCONTO_EURO, PREZZO_PROMOZIONE) "
                         "VALUES (?, 1, ?, ?, '2026-01-01', ?, ?, ?, ?, ?, ?)";
    sql(insert, {1, 2, "Tre per due", 1, "3", "2", QVariant(), QVariant(), QVariant()});
    sql(insert, {2, 2, "Due per uno", 1, "2", "1", QVariant(), QVariant(), QVariant()});
    sql(insert, {3, 2, "Cinque per quattro", 0, "5", "4", QVariant(), QVariant(), QVariant()});
    sql(insert, {4, 0, "Fisso misto", 1, QVariant(), QVariant(), QVariant(), QVariant(), "2"});
    sql(insert, {5, 1, "Sconto misto", 1, QVariant(), QVariant(), "10", QVariant(), QVariant()});
    sql(insert, {6, 3, "Valore misto", 1, QVariant(), QVariant(), QVariant(), "0.5", QVariant()});
    sql(insert, {7, 1, "Dieci per cento", 0, QVariant(), QVariant(), "10", QVariant(), QVariant()});
    sql(insert, {8, 3, "Cinquanta centesimi", 0, QVariant(), QVariant(), QVariant(), "0.5", QVariant()});
    sql(insert, {9, 0, "Prezzo fisso", 0, QVariant(), QVariant(), QVariant(), QVariant(), "2"});
    // All nine hang on article A, so its bar code stands in every LOAD below.
    for (int p = 1; p <= 9; ++p)
        sql("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('A', ?)", {p});
    start();
    // Has to exist before the send, which raises the warnings as message boxes.
    CMessageBoxResponder responder;
    EXPECT_TRUE(driver->SendPromozioni());
    // Takes the fixed time away right after the send, ahead of the ASSERT below that could leave
    // the test early.
    CClock::SetNow(QDateTime());
    // P numbers the M for N promotions that have the subtotal flag, 1 and 2, and is 0 without it.
    // Promotions 4 to 6 produce no command. A fixed price is sent as the amount off: A costs 2.50,
    // the promotion says 2, so promotion 9 becomes V50, the same command as promotion 8.
    const QStringList expected = {
        "BLKC, @E;",
        "LOAD, @E,N1, M1, P1, X3, Y2, C8000000000017;",
        "LOAD, @E,N1, M1, P2, X2, Y1, C8000000000017;",
        "LOAD, @E,N1, M1, P0, X5, Y4, C8000000000017;",
        "LOAD, @E, N1, M2, V10, C8000000000017;",
        "LOAD, @E, N1, M3, V50, C8000000000017;",
        "LOAD, @E, N1, M3, V50, C8000000000017;",
    };
    EXPECT_EQ(commands(expected.size()), expected);
    // Stops here on a wrong count, since the checks below index the requests.
    ASSERT_EQ(responder.Count(), 3);
    const QString warning = QString::fromUtf8(
        "ATTENZIONE!!\n\nIl protocollo SAREMA non supporta promozioni si tipo %1\ncon variante di tipo MIX MATCH.\n"
        "Pertanto la promozione %2 (codice %3)\nnon sarà trasmessa al misuratore fiscale");
    EXPECT_EQ(responder.Requests().at(0).text, warning.arg("prezzo fisso", "Fisso misto", "4"));
    EXPECT_EQ(responder.Requests().at(1).text, warning.arg("sconto", "Sconto misto", "5"));
    EXPECT_EQ(responder.Requests().at(2).text, warning.arg("sconto a valore", "Valore misto", "6"));
}

TEST_F(SaremaTest, ReadBackReplacesTheSalesOnlyWhenWhole) {
    articles();
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('B', '9', '9.00')");
    start();
    // Each record is a code, a price in cents and a quantity. The second code belongs to no
    // article, and the third is B's code with three zeros in front.
    sim->SetFixture({{"8000000000017", 250, "2"}, {"9999999999999", 100, "1"}, {"0008000000000024", 99, "3"}});
    EXPECT_TRUE(driver->ReadVendite());
    // Records are asked for one at a time by number, and the fourth request is how the driver
    // learns that there are just three.
    const QStringList expected = {"DUMP, @B, N1;", "DUMP, @B, N2;", "DUMP, @B, N3;", "DUMP, @B, N4;"};
    EXPECT_EQ(commands(4), expected);
    // Totals are price times quantity: 250 x 2 is 5.00 and 99 x 3 is 2.97. B's old 9 pieces are
    // replaced, not added to, and the unknown code is passed over without failing the read.
    EXPECT_EQ(SalesRowList(db->db(), "VENDITA_MISURATORE"), QStringList({"A 2 5.00", "B 3 2.97"}));
    driver->Close();

    // FILE: the replies come from SAREMAIN.TXT.
    driver->SetPort(0);
    ASSERT_TRUE(driver->Open());
    {
        QDir().mkpath(QFileInfo(driver->GetInputFileName()).absolutePath());
        QFile in(driver->GetInputFileName());
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write("RDUM,N1,C8000000000024,P100,Q4\r\nERRO\r\nRDUM,N3,C8000000000017,P250,Q1\r\n");
    }
    EXPECT_TRUE(driver->ReadVendite());
    // ERRO ends the table, so the record for A after it is not taken, and A's row from the first
    // read is gone as well.
    EXPECT_EQ(SalesRowList(db->db(), "VENDITA_MISURATORE"), QStringList({"B 4 4.00"}));
    EXPECT_TRUE(driver->Close());
    sql("DELETE FROM VENDITA_MISURATORE");
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('A', '2', '5.00')");
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('B', '3', '2.97')");

    // The printer falls silent at the second record: the stored sales stay as they were.
    start("silent@2");
    sim->SetFixture({{"8000000000024", 100, "7"}, {"8000000000017", 250, "2"}});
    EXPECT_FALSE(driver->ReadVendite());
    EXPECT_TRUE(error().startsWith("Codice -1")) << error().toStdString();
    // One record had already arrived. Had it been stored, the table would hold B alone.
    EXPECT_EQ(SalesRowList(db->db(), "VENDITA_MISURATORE").size(), 2);
}

TEST_F(SaremaTest, ReceiptLinesQuantitiesAndCash) {
    receipt();
    start();
    EXPECT_TRUE(driver->PrintDocumento(700, Decimal(20)));
    // Prices include VAT: 1.00 + 10% is P110 and 10.00 + 22% is P1220. Quantity 1 is left out,
    // while 0.5 is sent as Q 0.50. The display text is cut to 20 characters after cleaning. The
    // line's discount follows its sale, the extra 5% comes after all lines, and the 20 paid goes
    // with CASH in cents.
    const QStringList expected = {
        "CLEAR;",
        "DISP, :Pane;",
        "SALE, N2, P110",
        "DISP, :Formaggio d alpe sta;",
        "SALE, N1, P1220, Q 0.50",
        "DISC, %10.00;",
        "DOST, %5.00;",
        "CASH,V 2000;",
    };
    EXPECT_EQ(commands(expected.size()), expected);
    EXPECT_EQ(sim->Transcript().count("! "), 0) << sim->Transcript().toStdString();
    // A document without receipt lines is done at once.
    sql("INSERT INTO DOCUMENTO (ID) VALUES (701)");
    EXPECT_TRUE(driver->PrintDocumento(701, Decimal(0)));
    // The simulator still has just the first receipt's commands: not even CLEAR was sent for
    // document 701.
    EXPECT_EQ(sim->Commands().size(), expected.size());
}

TEST_F(SaremaTest, ReceiptFaults) {
    struct Case {
        const char* name;
        const char* faults;
        const char* quantita;
        int sent;         // commands the printer gets
        const char* error; // start of the error file
    };
    // The positions follow the eight commands of the receipt: CLEAR is 1, Pane's sale 3,
    // Formaggio's sale 5 and CASH 8. A return is found before anything is sent, hence 0.
    const Case cases[] = {
        {"paper out at the second sale", "paper-out@5", "1", 5, "Codice -1000 - Scrittura non eseguita"},
        {"silent after cash", "silent@8", "1", 8, "Scontrino non verificabile"},
        {"no SYN at all", "no-syn", "1", 0, "Codice -1000 - Scrittura non eseguita per mancanza di sincronismo."},
        {"a return", "", "-1", 0, "Reso non gestito dal misuratore"},
        {"slow printer", "slow=30", "3", 8, ""},
    };
    receipt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("UPDATE VOCI_DOCUMENTO SET QUANTITA = ? WHERE ID = 2", {QString::fromLatin1(c.quantita)});
        start(c.faults);
        // The cases share one error file, so an earlier case's text must not be there to be read
        // again.
        QFile::remove(driver->GetErrorFileName());
        // An empty error text marks the case that has to succeed.
        EXPECT_EQ(driver->PrintDocumento(700, Decimal(0)), *c.error == 0);
        EXPECT_TRUE(error().startsWith(QString::fromLatin1(c.error))) << error().toStdString();
        // Unknown only once the payment went out.
        EXPECT_EQ(driver->GetEsitoScontrino(), *c.error == 0 ? IStampanteFiscale::eEsitoStampato
                                               : c.sent == 8 ? IStampanteFiscale::eEsitoIgnoto
                                                             : IStampanteFiscale::eEsitoNonStampato);
        // What the driver sent is all decoded (and a further command would have come by then).
        commands(c.sent);
        QThread::msleep(30);
        EXPECT_EQ(sim->Commands().size(), c.sent) << sim->Commands().join(" | ").toStdString();
        if (*c.error == 0) {
            EXPECT_EQ(sim->Commands().value(2), "SALE, N2, P110, Q 3.00");
        }
        // Driver first: start() replaces the simulator before the driver, and this one may still
        // be using its line.
        driver.reset();
        sim.reset();
    }
}

TEST_F(SaremaTest, PaperBackInAndTheNextReceiptPrints) {
    receipt();
    start("paper-out@2");
    EXPECT_FALSE(driver->PrintDocumento(700, Decimal(0)));
    EXPECT_EQ(commands(2), QStringList({"CLEAR;", "DISP, :Pane;"}));
    sim->PaperIn();
    EXPECT_TRUE(driver->PrintDocumento(700, Decimal(0)));
    // The second attempt starts over from CLEAR instead of going on where the first stopped: 2
    // commands of the failed try plus 8 make 10.
    EXPECT_EQ(commands(10).mid(2, 2), QStringList({"CLEAR;", "DISP, :Pane;"}));
    EXPECT_EQ(sim->Commands().size(), 10);
    // With nothing paid the command carries no V amount.
    EXPECT_EQ(sim->Commands().last(), "CASH;");
}

TEST_F(SaremaTest, ReceiptsWithoutWorkerFailAtOnce) {
    receipt();
    start({}, false);
    EXPECT_FALSE(driver->PrintDocumento(700, Decimal(0)));
    EXPECT_EQ(error(), "Codice -2 - Porta non ancora aperta.");
    EXPECT_FALSE(driver->SendIVA());
    driver->SetPort(0);
    ASSERT_TRUE(driver->Open());
    // The FILE port opens without a worker, so the refusal of the receipt rests on the kind of
    // port and not on a failed Open.
    EXPECT_FALSE(driver->IsWorkerRunning());
    EXPECT_FALSE(driver->PrintDocumento(700, Decimal(0)));
    EXPECT_EQ(error(), "Lo scontrino non si stampa con la porta FILE");
    EXPECT_TRUE(sim->Commands().isEmpty());
}

TEST_F(SaremaTest, DeleteWithoutCloseStopsTheWorker) {
    start();
    EXPECT_TRUE(driver->DeletePromozioni());
    // Delete destroys the object, so the unique_ptr has to give it up first or it would be
    // destroyed twice.
    IStampanteFiscale* raw = driver.release();
    raw->Delete(); // no Close: the destructor stops and joins the worker before the port goes
    EXPECT_EQ(commands(1), QStringList({"BLKC, @E;"}));
}

TEST(SaremaSimulatorTest, DevsimSaremaChecksTheLanguage) {
    EXPECT_TRUE(CSaremaSimulator::CheckLanguage("LOAD, @B, N1, C1, :X, P1, R1;", nullptr));
    EXPECT_TRUE(CSaremaSimulator::CheckLanguage("SALE, N1, P100, Q 2.00", nullptr));
    QString why;
    // A SALE ends without a semicolon, while the LOAD forms need one at the very end: a missing
    // one, or text after it, is refused. So are an unknown opcode and a table without its @.
    EXPECT_FALSE(CSaremaSimulator::CheckLanguage("SALE, N1, P100;", &why));
    EXPECT_FALSE(CSaremaSimulator::CheckLanguage("LOA, @B;", &why));
    EXPECT_FALSE(CSaremaSimulator::CheckLanguage("LOAD, 1B;", &why));
    EXPECT_FALSE(CSaremaSimulator::CheckLanguage("LOAD, @B", &why));
    EXPECT_FALSE(CSaremaSimulator::CheckLanguage("LOAD, @B, C1;2, P1;", &why));

    QTemporaryDir dir;
    const QString transcript = dir.filePath("sarema.txt");
    QProcess devsim;
    devsim.start(DEVSIM_PROGRAM, {"sarema", "--pty", "--faults", "syn=5", "--transcript", transcript});
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    // The first line the program prints is the path of the terminal to open.
    const QString slave = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    QFile line(slave);
    ASSERT_TRUE(line.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    QThread::msleep(20);
    // A carriage return ends a command. The bad one goes first to show that the simulator answers
    // it and still takes the next.
    line.write("BAD\rLOAD, @7, N1, :GRUPPO1;\r");
    QByteArray text;
    WaitUntil(
        [&] {
            // The file is read again at each poll, and the reply to LOAD is the last line
            // expected, so the text kept is the whole exchange.
            text = fileText(transcript).toLatin1();
            return text.contains("< RLOA");
        },
        kHangLimitMs, 5);
    devsim.terminate();
    devsim.waitForFinished(kHangLimitMs);
    // In the transcript ">" is a command received, "!" a complaint about it and "<" the reply.
    EXPECT_EQ(text, "> BAD\n! opcode 'BAD'\n< ERRO\n> LOAD, @7, N1, :GRUPPO1;\n< RLOA\n");
}
