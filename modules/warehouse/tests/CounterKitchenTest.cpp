// The receipt form on the workstation's receipt printer, the kitchen tickets on each
// department's printer (printers by name pointed at PDF files), and the command server
// corvaBizExe against a print server the test runs on 127.0.0.1.
#include "CounterFixture.h"
#include "DataFolderFixture.h"
#include "PrintServerFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDC.h"
#include "platform/testing/HangLimit.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CProcessEmettiRicevutaFiscale.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/counter/CounterPrinters.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

namespace counter_kitchen_test {

using data_folder_fixture::testoPdf;

using namespace counter_test;

// Adds a report folder and named PDF printers to the counter fixture. A test saves a document
// directly in the tables, runs a print process on it, and reads the text of the PDF that results.
class CounterKitchen : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // The data folder: the shipped templates as its report folder, the test's database as
        // the current configuration (so that "p_dsn" opens it).
        ASSERT_NO_FATAL_FAILURE(m_dataFolder.Prepara(m_dir.path(), params().path, &db()));
        // Printers by name: a PDF file each; "Spenta" is no printer.
        data_folder_fixture::stampantiPdf(m_dir.path());
        // Key 7 is the one that the base fixture gives to the logged user.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
    }
    // The opener and the data folder go back first, while the database given to Prepara still
    // exists.
    void TearDown() override {
        counter_printers::SetOpener({});
        m_dataFolder.Ripristina();
        CounterFixture::TearDown();
    }
    QString pdf(const QString& name) const { return data_folder_fixture::pdfStampante(m_dir.path(), name); }
    // A document of the lines (article, quantity), saved directly; its key.
    long documento(long id, std::initializer_list<std::pair<const char*, const char*>> righe) {
        // The key doubles as the document number. The date is the day of the fixed clock, and the
        // total is the same for each document, not a sum of its lines.
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, SERIE, NUMERO, ANNO, "
                        "DATA_DOCUMENTO, DATA_MOVIMENTO, POSTAZIONE, TOTALE) VALUES (?, 301, 1, 10, ' ', ?, 2026, "
                        "TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 00:00:00', 'Cassa 1', '17.20')",
                        {qlonglong(id), qlonglong(id)});
        // Line keys follow from the document: document 2 gets 201, 202 and so on, so documents do
        // not collide while they have at most 100 lines.
        long riga = id * 100;
        for (const auto& [articolo, quantita] : righe)
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                            "PREZZO_IVATO, TIPO) SELECT ?, ?, ID, DESCRIZIONE, ?, PREZZO_PZ_EURO_IVATO, 'A' FROM "
                            "ARTICOLO WHERE ID = ?",
                            {qlonglong(++riga), qlonglong(id), QString::fromLatin1(quantita), QString::fromLatin1(articolo)});
        return id;
    }
    // The articles still waiting to be printed in the kitchen, sorted by code so that line order
    // does not matter. documento() does not write this queue, yet it is full right after the
    // inserts, so the database fills it.
    QStringList attese(long id) {
        return rows(QStringLiteral("SELECT V.ID_ARTICOLO FROM VOCE_STAMPA_COMANDA P JOIN VOCI_DOCUMENTO V ON V.ID = "
                                   "P.ID_VOCE WHERE P.ID_DOCUMENTO = ? ORDER BY V.ID_ARTICOLO"),
                    {qlonglong(id)});
    }

    data_folder_fixture::DataFolder m_dataFolder;
};

TEST_F(CounterKitchen, TheReceiptFormOnTheWorkstationsPrinter) {
    const long id = documento(1, {{"A", "2"}, {"B", "1"}});
    // The successful case comes last: it is the one expected to print to "Ricevute", the PDF read
    // after the loop.
    const struct {
        const char* name;
        const char* printer; // the workstation's receipt printer
        bool printed;
        const char* error;
    } cases[] = {
        {"none set", "", false, "Stampante per ricevute non impostata per questa postazione"},
        {"not installed", "Spenta", false, "Spenta: impossibile stampare su questa stampante"},
        {"printed", "Ricevute", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no WHERE, so the printer is changed on "Cassa 1" and on any other workstation
        // in the table.
        db().ExecuteSQL("UPDATE POSTAZIONE SET STAMPANTE_RICEVUTE = ?", {QString::fromLatin1(c.printer)});
        // A new process for each case, so an error text from the case before cannot be carried
        // over. After a success the error must be empty.
        CProcessEmettiRicevutaFiscale ricevuta(nullptr, &db(), id);
        EXPECT_EQ(ricevuta.Run(), c.printed);
        EXPECT_EQ(ricevuta.GetErrore(), QString::fromUtf8(c.error));
    }
    const QString testo = testoPdf(pdf("Ricevute"));
    EXPECT_TRUE(testo.contains("RICEVUTA FISCALE")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Pasta")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Olio")) << testo.toStdString();
}

// Each department's lines once on its printer; a department that cannot print is told and its
// lines wait for the next time.
TEST_F(CounterKitchen, KitchenTicketsReachEachDepartmentOnce) {
    // Two departments with a printer and one without. A and C share the kitchen, which shows that
    // lines are grouped on the department's printer, while P belongs to the one that cannot print.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('02', 'Bar', 'Bar')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('03', 'Pizzeria')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '01' WHERE ID IN ('A', 'C')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '02' WHERE ID = 'B'");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '03' WHERE ID = 'P'");
    const long id = documento(2, {{"A", "2"}, {"B", "1"}, {"C", "1"}, {"P", "3"}});
    EXPECT_EQ(attese(id), QStringList({"A", "B", "C", "P"}));
    {
        CProcessInviaComanda comanda(nullptr, &db());
        comanda.SetDocumento(id);
        comanda.SetComanda(9);
        // False even though two departments were printed: one failing department is enough.
        EXPECT_FALSE(comanda.Run());
    }
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nComanda non stampata per:\nreparto 03: nessuna "
                                                 "stampante\n\nLe righe restano da inviare in cucina."));
    // Lines that were printed have left the queue; the pizzeria's line stays.
    EXPECT_EQ(attese(id), QStringList({"P"}));
    const QString cucina = testoPdf(pdf("Cucina"));
    EXPECT_TRUE(cucina.contains("COMANDA")) << cucina.toStdString();
    // Both kitchen articles are there and the bar's is not, so the departments' lines are not
    // mixed.
    EXPECT_TRUE(cucina.contains("Pasta") && cucina.contains("Riso") && !cucina.contains("Olio")) << cucina.toStdString();
    EXPECT_TRUE(testoPdf(pdf("Bar")).contains("Olio"));

    // The pizzeria gets a printer: only its line goes, the others are not printed again.
    QFile::remove(pdf("Cucina"));
    QFile::remove(pdf("Bar"));
    sql("UPDATE REPARTO SET STAMPANTE = 'Pizza' WHERE ID = '03'");
    // Drops the first run's message, so that the count of zero below speaks for the second run.
    m_boxes.Clear();
    CProcessInviaComanda comanda(nullptr, &db());
    comanda.SetDocumento(id);
    comanda.SetComanda(9);
    // The same document and order number as before; what changed is the queue, now holding P
    // alone, and the department's printer.
    EXPECT_TRUE(comanda.Run());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(testoPdf(pdf("Pizza")).contains("Pane"));
    EXPECT_FALSE(QFile::exists(pdf("Cucina")));
    EXPECT_FALSE(QFile::exists(pdf("Bar")));
    EXPECT_TRUE(attese(id).isEmpty());
}

// A counter order and a reversal take their own templates; a printer that cannot be opened
// keeps its lines waiting.
TEST_F(CounterKitchen, CounterOrdersReversalsAndAMissingPrinter) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')");
    // "Spenta" is a name with no printer behind it. Unlike a department with no name at all, it is
    // reported as not available.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('02', 'Bar', 'Spenta')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '01' WHERE ID = 'A'");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '02' WHERE ID = 'B'");
    const long banco = documento(3, {{"A", "1"}, {"B", "1"}});
    CProcessInviaComanda ordine(nullptr, &db());
    ordine.SetDocumento(banco);
    // Takes the place of the order number used for a table's ticket.
    ordine.SetOrdineBanco(true);
    // The bar's failure makes the result false, but the kitchen ticket is still printed and A
    // leaves the queue.
    EXPECT_FALSE(ordine.Run());
    EXPECT_TRUE(m_boxes.LastText().contains("reparto 02: stampante Spenta non disponibile"));
    EXPECT_EQ(attese(banco), QStringList({"B"}));
    EXPECT_TRUE(testoPdf(pdf("Cucina")).contains("ORDINE BANCO"));

    // A has its department's working printer, so this run has no failing part and must return
    // true. The ticket is read from the same file name as the counter order above.
    const long storno = documento(4, {{"A", "1"}});
    CProcessInviaStorno reversal(nullptr, &db());
    reversal.SetDocumento(storno);
    reversal.SetComanda(9);
    EXPECT_TRUE(reversal.Run());
    EXPECT_TRUE(testoPdf(pdf("Cucina")).contains("STORNO"));
}

// The command server: corvaBizExe started from the tests' folder, one line to the print
// server and its answer; each exit code's text; no server, a server too slow, no program.
class CounterCommandServer : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // A child process inherits this variable, so it must be set before a command is run.
        qputenv("CORVABIZ_HOME", m_dir.path().toUtf8());
        // The server listens before its address is stored in the settings, where the process looks
        // for it.
        ASSERT_TRUE(m_stampa.Ascolta());
        setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, m_stampa.Indirizzo());
    }
    void TearDown() override {
        // The environment outlives the fixture; a leftover value would point later tests at a
        // deleted folder.
        qunsetenv("CORVABIZ_HOME");
        CounterFixture::TearDown();
    }
    // A program that only ends with the code.
    QString uscita(int code) {
        // The code is part of the name, so scripts for several codes can lie side by side: code 7
        // gives esce7.sh, which does nothing but exit 7.
        const QString path = m_dir.filePath(QStringLiteral("esce%1.sh").arg(code));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(code).toUtf8());
        f.close();
        // The owner's execute permission is needed to start the script as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    print_server_fixture::FintoServerStampa m_stampa;
};

TEST_F(CounterCommandServer, EachCommandGoesAsOneLineOfItsWords) {
    using P = CProcessInviaComandoServerStampa;
    // The lambdas capture nothing, so they convert to plain function pointers and fit in this
    // table.
    const struct {
        void (*build)(P&);
        const char* line;
    } cases[] = {
        {[](P& p) { p.StampaComanda(12, 345); }, "stampacomanda /c 12 /o 345"},
        {[](P& p) { p.StampaStornoComanda(12, 346); }, "stampastornocomanda /c 12 /o 346"},
        {[](P& p) { p.StampaOrdineBanco(7); }, "stampaordinebanco /d 7"},
        {[](P& p) { p.StampaRicevuta(8); }, "stamparicevuta /d 8"},
        {[](P& p) { p.StampaPreconto(9); }, "stampapreconto /d 9"},
        {[](P& p) { p.SalvaStampaPreconto(10); }, "salvastampapreconto /c 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Emptied for each case, so the list compared below holds what this command alone sent.
        m_stampa.lines.clear();
        P p(nullptr, &db());
        c.build(p);
        // Checked before Run: the command text is ready as soon as the builder method has been
        // called.
        EXPECT_EQ(p.GetComando(), QString::fromLatin1(c.line));
        EXPECT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
        // Comparing the whole list also shows that the command was sent once.
        EXPECT_EQ(m_stampa.lines, QStringList({QString::fromLatin1(c.line)}));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CounterCommandServer, ExitCodesAndFailuresAreTold) {
    const QString sconosciuto = QStringLiteral("CorvaExe: errore sconosciuto");
    // The program's own codes.
    struct Caso {
        const char* name;
        std::function<void(CProcessInviaComandoServerStampa&)> prepare;
        QStringList messages;
    };
    // The order matters because changes stay in force from case to case: the answer remains "NO"
    // and the server remains closed. The second case has no address to connect to, the third sets
    // one again, and the scripts added later do not contact the server.
    std::vector<Caso> cases = {
        {"refused by the server", [this](auto&) { m_stampa.answer = "NO"; },
         {"CorvaExe: invio comando al server fallito"}},
        {"no address", [this](auto&) { setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, QString()); },
         {"CorvaExe: problemi durante l'avvio"}},
        {"no server", [this](auto&) {
             // Read before closing, since a closed server no longer reports its port. The address
             // then names a port where this server has stopped listening.
             const quint16 port = m_stampa.server.serverPort();
             m_stampa.server.close();
             setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, QStringLiteral("127.0.0.1:%1").arg(port));
         },
         {"CorvaExe: connessione al server fallita"}},
    };
    // The lambda takes the code by value because it runs later, when this loop is over. The
    // expected text comes from TestoCodice itself, so two of the texts are pinned down by literals
    // at the end.
    for (int code : {2, 3, 4, 7, 9})
        cases.push_back({"code", [this, code](auto& p) { p.SetProgramma(uscita(code)); },
                         {CProcessInviaComandoServerStampa::TestoCodice(code)}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        CProcessInviaComandoServerStampa p(nullptr, &db());
        p.StampaRicevuta(1);
        // Runs after the command is built, so a case can replace the program on an otherwise
        // complete process.
        c.prepare(p);
        EXPECT_FALSE(p.Run());
        QStringList shown;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            shown << r.text;
        // Compares the full list of boxes, so a second message would fail the case as well.
        EXPECT_EQ(shown, c.messages);
    }
    EXPECT_EQ(CProcessInviaComandoServerStampa::TestoCodice(2), "CorvaExe: comando non trovato");
    // Code 9 has no text of its own and falls back to the unknown error.
    EXPECT_EQ(CProcessInviaComandoServerStampa::TestoCodice(9), sconosciuto);
}

TEST_F(CounterCommandServer, ATooSlowServerAndAMissingProgram) {
    // The server takes the command and never answers: the program is ended after the wait.
    m_stampa.answer.clear();
    {
        CProcessInviaComandoServerStampa p(nullptr, &db());
        p.StampaRicevuta(1);
        // A short wait keeps the test quick, since the full time has to pass before the program is
        // ended.
        p.SetAttesaMs(1500);
        EXPECT_FALSE(p.Run());
        // Two boxes are expected, first the failed wait and then the text for an unknown code.
        // ASSERT stops here on another count, because the next line indexes the list.
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_TRUE(m_boxes.Requests()[0].text.startsWith("ERRORE wfso: ")) << m_boxes.Requests()[0].text.toStdString();
        EXPECT_EQ(m_boxes.LastText(), "CorvaExe: errore sconosciuto");
    }
    // Without this the two boxes of the first part would be counted again below.
    m_boxes.Clear();
    CProcessInviaComandoServerStampa p(nullptr, &db());
    p.StampaRicevuta(1);
    // The folder "manca" is not created, so there is no program to start. The first box then
    // begins with "cp" instead of "wfso", which tells a failed start from a failed wait.
    p.SetProgramma(m_dir.filePath("manca/corvaBizExe"));
    EXPECT_FALSE(p.Run());
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_TRUE(m_boxes.Requests()[0].text.startsWith("ERRORE cp: ")) << m_boxes.Requests()[0].text.toStdString();
    EXPECT_EQ(m_boxes.LastText(), "CorvaExe: errore sconosciuto");
}

// The program's command line: an unknown command, an option or its number missing, no data
// folder.
TEST_F(CounterCommandServer, TheProgramChecksItsCommandLine) {
    // Starts the program directly instead of through the process class, to see its bare exit
    // codes.
    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath("corvaBizExe");
    // Code 2 is for a missing or unknown command, 3 for a wrong option or a value that is no
    // number, 4 for the data folder. The last case has a valid command line, so the folder is what
    // fails. A null home stands for the test's own folder.
    const struct {
        QStringList args;
        const char* home;
        int code;
    } cases[] = {
        {{"stampatutto", "/d", "1"}, nullptr, 2},
        {{}, nullptr, 2},
        {{"stampaordinebanco", "/d"}, nullptr, 3},
        {{"stampacomanda", "/c", "1", "/x", "2"}, nullptr, 3},
        {{"stamparicevuta", "/d", "uno"}, nullptr, 3},
        {{"stamparicevuta", "/d", "1"}, "/nonexistent/corva", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        // Starts from the current environment and replaces just the two variables, so the program
        // keeps the rest of what it needs to run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", c.home ? QString::fromLatin1(c.home) : m_dir.path());
        // A listening server is supplied, so the codes below do not come from a missing address.
        env.insert("CORVABIZ_SERVERSTAMPA", m_stampa.Indirizzo());
        process.setProcessEnvironment(env);
        process.start(exe, c.args);
        // The exit code has a meaning only once the program has finished; the limit keeps a
        // hanging program from blocking the tests.
        ASSERT_TRUE(process.waitForFinished(kHangLimitMs));
        EXPECT_EQ(process.exitCode(), c.code);
    }
}

// The closing that prints the receipt form: printed, the sale closes; the printer missing, the
// sale is undone and the cashier told why.
class CRicevutaDesk : public CTestDesk {
public:
    // Stands in for the cashier at the closing dialog. It shows the dialog without a modal loop,
    // which would wait for a user, presses the receipt button and then calls the OK handler
    // itself.
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        // Noted before the click, because a disabled button ignores click() and the sale would go
        // on without a receipt.
        offerta = d.m_btnRicevuta->isEnabled();
        d.m_btnRicevuta->click();
        // The answer must be queued before OnEventOK, which asks the question.
        m_risposte.Answer(IDYES); // nothing paid: go on
        const bool ok = d.OnEventOK();
        d.hide();
        return ok ? IDOK : IDCANCEL;
    }
    bool offerta = false;
    // A reference to the fixture's message box responder, which has to outlive the desk.
    CMessageBoxResponder& m_risposte;
    CRicevutaDesk(QWidget* parent, CDatabase* db, CMessageBoxResponder& risposte)
        : CTestDesk(parent, db), m_risposte(risposte) {}
};

// Runs a sale from the scan to the closing, once with a missing printer and once with a working
// one.
TEST_F(CounterKitchen, AClosingPrintsTheReceiptForm) {
    const struct {
        const char* printer;
        const char* documents;
        const char* state;
    } cases[] = {{"Spenta", "0", "PRONTO"}, {"Ricevute", "1", "CHIUSO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        db().ExecuteSQL("UPDATE POSTAZIONE SET STAMPANTE_RICEVUTE = ?", {QString::fromLatin1(c.printer)});
        m_boxes.Clear();
        // Built step by step because showScreen passes two constructor arguments and this desk
        // needs the responder as a third. The steps follow the same order as there.
        CRicevutaDesk d(nullptr, &db(), m_boxes);
        d.SetOperation(eOperationInsert);
        d.Create(CChildDesk::IDD, &m_host);
        m_host.show();
        d.show();
        QApplication::processEvents();
        d.ClearControls();
        scan(d, "A");
        // Leads to MostraChiusuraVendita above, which clicks the receipt button and confirms
        // without a user.
        d.OnDeskChiudi();
        EXPECT_TRUE(d.offerta);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO").value(0), QString::fromLatin1(c.documents));
        // The screen's state must agree with the table: ready again when the sale was undone,
        // closed when it was stored.
        EXPECT_EQ(static_cast<QLineEdit*>(d.GetDlgItem(CChildDesk::IDC_STATO))->text(), c.state);
        // The message joins the failed step with the printer's own reason, the same text that the
        // receipt process reports for "Spenta".
        if (QByteArray(c.printer) == "Spenta") {
            EXPECT_TRUE(texts().contains(QStringLiteral(
                "Impossibile stampare la ricevuta;\nSpenta: impossibile stampare su questa stampante")))
                << texts().join('|').toStdString();
        }
    }
    // Read after the loop, when the second case has printed the receipt for the scanned article A,
    // Pasta.
    EXPECT_TRUE(testoPdf(pdf("Ricevute")).contains("Pasta"));
}

} // namespace counter_kitchen_test
