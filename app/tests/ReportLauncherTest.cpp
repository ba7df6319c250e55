// The report launchers on a private copy of the test database: what each launcher asks of the
// preview (template, title, parameters in order) read from a recording launcher, the messages
// of missing records, the parameter dialogs, the report folder's joins and the templates that
// would lead out of it; then the shipped templates previewed for real.
#include "CDorvoMDIApp.h"
#include "CDorvoReportLauncher.h"
#include "CMainFrame.h"
#include "ShellTestHelpers.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainArticolo.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/DorvoRequests.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "framework/print/CPreviewViewExBase.h"
#include "framework/tests/ToolFixture.h"
#include "platform/CClock.h"
#include "platform/CDataFolder.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/QStringPrinter.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CDorvoReportPrintView.h"
#include "reporting/tests/PriceListArticles.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QLibrary>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A parameter dialog that answers at once, recording what it was given; its condition's value
// travels apart, to be bound.
class CAnsweringParser : public CDorvoParserDialog {
public:
    // Plays the user without opening a window: it notes what the launcher handed over, fills in
    // two parameters and one condition, then gives the answer the test has chosen. The record
    // reads title, enable flag, mandatory flag, campaign, for example "Per cliente|0|0|-", with a
    // dash when no idCampagna property was set.
    int DoModal() override {
        s_seen = QStringLiteral("%1|%2|%3|%4")
                     .arg(GetReportTitle())
                     .arg(GetEnableFlag())
                     .arg(GetMandatoryFlag())
                     .arg(property("idCampagna").isValid() ? property("idCampagna").toString() : QStringLiteral("-"));
        // The dialog's own parameters are expected back in name order, not in the order added
        // here: p_dsn, p_scelta, scelta.
        AddParam(QStringLiteral("p_scelta"), QStringLiteral("uno"));
        // Reuses the name of a parameter the launcher supplies itself, so the expected lists hold
        // p_dsn twice. Which of the two comes first shows where the launcher put the dialog's map.
        AddParam(QStringLiteral("p_dsn"), QStringLiteral("dal dialogo"));
        // The apostrophe is deliberate input: the condition holds only a question mark, and
        // "L'uno" must arrive unchanged both as the parameter "scelta" and in the list of values
        // to bind.
        AddConditionText(QStringLiteral("scelta"), QStringLiteral("L'uno"), QStringLiteral("( SCELTA = ? )"));
        return s_answer;
    }
    // Static because the registered factory makes the dialog while the launcher is running, so a
    // test has no instance to set up beforehand or to question afterwards. SetUp puts both members
    // back, since they outlive a test.
    static inline int s_answer = IDOK;
    static inline QString s_seen;
};

// The launchers, recording what they would preview.
class CRecordingReportLauncher : public CDorvoReportLauncher {
public:
    using CDorvoReportLauncher::CDorvoReportLauncher;
    // One line for each preview asked for, in order of the calls. take() reads and empties it.
    QStringList shown;

protected:
    // Replaces the step that would open a window, so everything the launcher decides before it
    // (record, title, path, parameters) runs as usual and can be compared as text.
    bool ShowPreview(const SPreview& p) override {
        QStringList params;
        // Walks the parameters in the order given and keeps repeated names, so the tests pin down
        // order and duplicates as well as values.
        for (const auto& kv : p.params)
            params << kv.first + "=" + kv.second;
        QStringList values;
        for (const QVariant& v : p.parametroValues)
            values << v.toString();
        // All five texts go into a single arg call, which fills the places in one pass, so a
        // percent sign followed by a digit inside a path or value is not taken for another place.
        // The caption mark and the values appear only when there are some.
        shown << QStringLiteral("%1 | %2 | %3%4%5")
                     .arg(p.path, p.title, params.join(","), p.noCaption ? " | nocaption" : "",
                          values.isEmpty() ? QString() : " | values=" + values.join(";"));
        // Reports success, so the launcher goes on as if the preview had opened.
        return true;
    }
};

// Gives each test the profile "prova", a message box responder, two answering dialogs and a
// recording launcher. A test adds its records, calls a launcher method and compares take() with
// the expected line.
class ReportLauncher : public ToolFixture {
protected:
    // The order matters: the base fixture provides home(), the ini must name the profile before
    // Connect asks for it, and the connection must be open before db() or the DSN can be used.
    void SetUp() override {
        ToolFixture::SetUp();
        QCoreApplication::setApplicationName(QStringLiteral("corvaBiz"));
        m_reports = QDir(home()).filePath("report");
        QDir().mkpath(m_reports);
        setReportPath(m_reports);
        // In place before the first launcher call, so that a message box is answered and its text
        // kept for take() instead of waiting for a user.
        m_responder = std::make_unique<CMessageBoxResponder>();
        ASSERT_TRUE(admin()->GetConnection()->Connect("prova"));
        // The registry is shared by the whole process, so dialogs registered earlier are dropped
        // before the answering ones go in.
        CDorvoShellRegistry::Clear();
        // Registered in lower case while record 900 says "ParserAzienda": the tests rely on the
        // lookup ignoring case.
        CDorvoShellRegistry::RegisterParser("parserazienda", [](QWidget*, CDatabase* d) {
            // The factory keeps no pointer to the dialog and gives it no parent, so it belongs to
            // whoever asked the registry for it.
            auto* p = new CAnsweringParser;
            p->SetDatabase(d);
            return p;
        });
        // The same answering class under a second name. The name alone lets StampaReportCampagna
        // tell a campaign dialog from another one.
        CDorvoShellRegistry::RegisterParser("parsercampagna", [](QWidget*, CDatabase* d) {
            auto* p = new CAnsweringParser;
            p->SetDatabase(d);
            return p;
        });
        CAnsweringParser::s_answer = IDOK;
        CAnsweringParser::s_seen.clear();
        // These two rows are where p_prec_sconti=2 and p_prec_iva=1 in prec() come from. Change a
        // value here and the text there must follow.
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/sconti', '2')");
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/iva', '1')");
        // Comes after the two rows are written, so that the configuration is set up on a table
        // that already holds them.
        admin()->GetConfig()->Initialize(&db());
        m_dsn = admin()->GetConnection()->GetDefaultDSNString(QString());
        // Needs no application object, because the override of ShowPreview never opens a window.
        m_launcher = std::make_unique<CRecordingReportLauncher>(nullptr);
    }
    // Undoes SetUp backwards: the launcher goes while connection and responder still exist, the
    // shared registry is emptied for the next test, and the base fixture comes last because the
    // others rest on it.
    void TearDown() override {
        m_launcher.reset();
        CDorvoShellRegistry::Clear();
        m_responder.reset();
        ToolFixture::TearDown();
    }
    // Rewrites the whole ini and has the registry read it again. With present false the "Report
    // Path" line is left out altogether, which is a different case from a line with an empty
    // value; ReportFolderJoins tries both.
    void setReportPath(const QString& path, bool present = true) {
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=embedded\ndbhost=\ndatabase=db/prova.fdb\n"
                                "dbusername=SYSDBA\ndbpassword=\nRootDirectory=%1\nFoto Dir=/foto\n%2")
                     .arg(home(), present ? QStringLiteral("Report Path=%1\n").arg(path) : QString())
                     .toUtf8());
        // A failing ASSERT leaves only this helper, not the test that called it, and it compiles
        // only because the helper returns void.
        ASSERT_TRUE(registry()->Initialize("prova"));
    }
    static CApplicationAdministrator* admin() { return CApplicationAdministrator::GetInstance(); }
    CDatabase& db() { return *admin()->GetConnection()->GetDatabase(); }
    // Columns left at the default QVariant() are stored as NULL. PERCORSO is the menu path the
    // title is taken from, and REPORT is the template's path below the report folder.
    void addStampa(int numero, const QVariant& percorso, const QVariant& report, const QVariant& parser,
                   const QVariant& flag = QVariant(), const QVariant& flag2 = QVariant()) {
        db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2) "
                        "VALUES (?, 'statistiche', ?, ?, ?, ?, ?)",
                        {numero, percorso, report, parser, flag, flag2});
    }
    // The last preview asked and the messages since the last call, then both forgotten.
    std::string take() {
        // Joins all recorded previews, so a launcher that previews twice gives two lines and fails
        // a comparison with one.
        QString out = m_launcher->shown.join("\n");
        const QStringList texts = MessageTexts(*m_responder);
        // Messages follow any preview on a line of their own, so a launcher that both previews and
        // complains cannot pass for one that did only one of them.
        if (!texts.isEmpty())
            out += (out.isEmpty() ? "" : "\n") + QStringLiteral("message ") + texts.join(" / ");
        // Both records are emptied so that the next take() covers only the calls after this one. A
        // test that checks a result twice must therefore keep it in a variable.
        m_launcher->shown.clear();
        m_responder->Clear();
        return out.toStdString();
    }
    // Compared as text, so the order of the names counts too. Only the first two values are set by
    // SetUp; the other three are what the launcher gives without a row written here.
    QString prec() const { return "p_prec_sconti=2,p_prec_iva=1,p_prec_prezzi=2,p_prec_totali=2,p_prec_quantita=3"; }
    QString labels() const {
        return "param_label_info1=,param_label_info2=,param_label_info3=,param_label_info4=,param_label_info5=,"
               "param_label_info6=";
    }

    QString m_reports;
    QString m_dsn;
    std::unique_ptr<CMessageBoxResponder> m_responder;
    std::unique_ptr<CRecordingReportLauncher> m_launcher;
};

} // namespace

// The prints by number: the record, the title from the menu path, the parameter dialog with
// its flags (NULL read as 0) and its map first, the models without caption.
TEST_F(ReportLauncher, PrintsByNumber) {
    // The title is the part after the last slash, here "Per cliente". The two flags stay NULL and
    // reach the dialog as 0.
    addStampa(900, "Magazzino/Vendite/Per cliente", "stat/vendite.xml", "ParserAzienda");
    // Three cases in one record: a path without a slash is the title as a whole, the backslash in
    // the template becomes a slash, and the dialog's name is not registered, so flags 6 and 9
    // reach nobody.
    addStampa(901, "Senza barra", "stat\\elenco.xml", "parsersconosciuto", 6, 9);
    // Nothing follows the last slash, so the title is empty and the expected line shows two bars
    // with only blanks between them.
    addStampa(902, "Finisce/", "modelli/etichette.xml", QVariant());
    // 261 is the number StampaModelloClienteAnno looks up by itself: deleting this record further
    // down turns its preview into a message.
    addStampa(261, "Ordini/Cliente anno", "ordini/cliente_anno.xml", QVariant());
    const QString r = m_reports;
    // What StampaReport adds to every print in this test, after the dialog's map if there is one.
    // The date is the program's clock in ISO form, such as 2025-03-10.
    const QString common = QStringLiteral("p_dsn=%1,%2,p_art_infostr1=,%3,p_oggi=%4")
                               .arg(m_dsn, prec(), labels(), CClock::Now().date().toString(Qt::ISODate));

    // The dialog's map comes first and the launcher's parameters after it, so p_dsn appears first
    // as "dal dialogo" and then as the real DSN. The condition's value is repeated at the end as
    // the one to bind.
    m_launcher->StampaReport(900);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/stat/vendite.xml | Per cliente | p_dsn=dal dialogo,p_scelta=uno,scelta=L'uno,%2 | values=L'uno")
                          .arg(r, common)).toStdString());
    EXPECT_EQ(CAnsweringParser::s_seen, "Per cliente|0|0|-");

    // An unknown dialog: printed at once, without a map.
    CAnsweringParser::s_seen.clear();
    m_launcher->StampaReport(901);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/stat/elenco.xml | Senza barra | %2").arg(r, common)).toStdString());
    EXPECT_TRUE(CAnsweringParser::s_seen.isEmpty());

    // The dialog cancelled prints nothing.
    CAnsweringParser::s_answer = IDCANCEL;
    // Cancelling is no error: take() must be empty, with neither a preview nor a message.
    m_launcher->StampaReport(900);
    EXPECT_EQ(take(), QString("").toStdString());

    // No record has this number, so the launcher stops at the lookup with a message.
    m_launcher->StampaReport(999);
    EXPECT_EQ(take(), QString("message La stampa richiesta non esiste").toStdString());

    // A model gets only the DSN and the precisions, without the labels and the date of
    // StampaReport, and is marked to show no caption.
    m_launcher->StampaModello(902);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/modelli/etichette.xml |  | p_dsn=%2,%3 | nocaption").arg(r, m_dsn, prec())).toStdString());
    // A print run the caller prepared (the address labels): its key as "p_id_stampa".
    m_launcher->StampaModello(902, 41);
    // The key of the print run stands between the DSN and the precisions; without the second
    // argument, as in the call before, the parameter is left out entirely.
    EXPECT_EQ(take(), QString(QStringLiteral("%1/modelli/etichette.xml |  | p_dsn=%2,p_id_stampa=41,%3 | nocaption")
                                  .arg(r, m_dsn, prec()))
                          .toStdString());
    m_launcher->StampaModello(999);
    EXPECT_EQ(take(), QString("message Il modello di stampa richiesto non esiste").toStdString());

    // The company comes from the logged-in user and not from the caller. The first arg call fills
    // the path and DSN, the next two fill the lowest places left, the company and then the
    // precisions.
    m_launcher->StampaModelloClienteAnno(30, 2025);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/ordini/cliente_anno.xml | Cliente anno | p_dsn=%2,id_cliente=30,id_societa=%3,"
                                     "anno=2025,%4 | nocaption")
                          .arg(r, m_dsn)
                          .arg(admin()->GetUser()->GetIDSOCIETA())
                          .arg(prec())).toStdString());
    // With its record gone the launcher must say so, in the wording used for models rather than
    // the one for reports.
    db().ExecuteSQL("DELETE FROM INFO_STAMPA WHERE NUMERO = 261");
    m_launcher->StampaModelloClienteAnno(30, 2025);
    EXPECT_EQ(take(), QString("message Il modello di stampa richiesto non esiste").toStdString());

    // The campaign prints: only the campaign dialogs, which get the campaign.
    addStampa(903, "Campagne/Distribuzione", "volantini/campagna.xml", "ParserCampagna", 3);
    addStampa(904, "Campagne/Altro", "volantini/altro.xml", "parserazienda");
    // Set back to IDOK because the cancelled print above left the shared answer at IDCANCEL.
    CAnsweringParser::s_answer = IDOK;
    // Campaign first, print number second. Here the DSN comes before the dialog's map, the reverse
    // of StampaReport, and no precisions or labels are added.
    m_launcher->StampaReportCampagna(17, 903);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/volantini/campagna.xml | Distribuzione | p_dsn=%2,p_dsn=dal dialogo,p_scelta=uno,scelta=L'uno | values=L'uno").arg(r, m_dsn)).toStdString());
    // Title, PARSER_FLAG 3, PARSER_FLAG2 read from NULL as 0, and the campaign 17 that the dialog
    // received as its idCampagna property.
    EXPECT_EQ(CAnsweringParser::s_seen, "Distribuzione|3|0|17");
    CAnsweringParser::s_seen.clear();
    // "parserazienda" is registered, but it is no campaign dialog, so it is not opened and the
    // report is printed straight away with the DSN alone.
    m_launcher->StampaReportCampagna(17, 904);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/volantini/altro.xml | Altro | p_dsn=%2").arg(r, m_dsn)).toStdString());
    EXPECT_TRUE(CAnsweringParser::s_seen.isEmpty());
    m_launcher->StampaReportCampagna(17, 999);
    EXPECT_EQ(take(), QString("message La stampa richiesta non esiste").toStdString());
}

// A template named by the database that leads outside the report folder is refused and
// nothing opens.
TEST_F(ReportLauncher, TemplatesOutsideTheFolderAreRefused) {
    const QString outside = QDir(home()).filePath("fuori");
    QDir().mkpath(outside);
    // The target really exists, so a refusal cannot be put down to a missing file.
    QFile(outside + "/x.xml").open(QIODevice::WriteOnly);
    // A link to a folder and a link to a file, both lying inside the report folder but leading out
    // of it. Comparing the path's text would accept them, so the links have to be followed.
    ASSERT_TRUE(QFile::link(outside, m_reports + "/collegamento"));
    ASSERT_TRUE(QFile::link(outside + "/x.xml", m_reports + "/link.xml"));
    // A step up, an absolute path, a step up hidden behind a subfolder, the two links, the
    // backslash spelling and an empty name. Each one must be refused.
    const QVariant reports[] = {"../fuori/x.xml", "/etc/passwd", "stat/../../fuori/x.xml", "collegamento/x.xml",
                                "link.xml",       "..\\fuori\\x.xml", ""};
    // Each case gets its own number, 950 to 956, which leaves 957 for the accepted template after
    // the loop.
    int numero = 950;
    for (const QVariant& report : reports) {
        SCOPED_TRACE(report.toString().toStdString());
        addStampa(numero, "Fuori", report, QVariant());
        // Both ways in must refuse. StampaModello answers here with the report wording, while for
        // an unknown number it says "Il modello di stampa richiesto non esiste", so the record was
        // found and its template turned down.
        m_launcher->StampaReport(numero);
        EXPECT_EQ(take(), QString("message La stampa richiesta non esiste").toStdString());
        m_launcher->StampaModello(numero);
        EXPECT_EQ(take(), QString("message La stampa richiesta non esiste").toStdString());
        ++numero;
    }
    // Inside the folder, also through "..".
    addStampa(numero, "Dentro", "stat/../elenco.xml", QVariant());
    // "stat/../elenco.xml" stays inside and is handed on shortened to "elenco.xml". The test
    // creates no such file, so the check must accept a path whose template does not exist.
    m_launcher->StampaModello(numero);
    EXPECT_TRUE(QString::fromStdString(take()).startsWith(m_reports + "/elenco.xml | Dentro"));
}

// The report folder's two joins give one clean path; an empty or missing value is the data
// folder's report folder.
TEST_F(ReportLauncher, ReportFolderJoins) {
    // Value written to the ini, whether the line is there at all, and the folder expected from it.
    // The third case needs both the blanks trimmed and the last slash removed: " /x/ " gives "/x".
    const struct {
        QString value;
        bool present;
        QString folder;
    } cases[] = {
        {"", true, CDataFolder::ReportFolder()},
        {"", false, CDataFolder::ReportFolder()},
        {" /x/ ", true, "/x"},
        {"/x", true, "/x"},
        {"/x//", true, "/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // The launcher was made in SetUp and is not made again, so it has to look up the folder at
        // each print for these cases to pass.
        setReportPath(c.value, c.present);
        const QString folder = QDir::cleanPath(c.folder);
        // One launcher with the label parameters and one without, so that both kinds are seen to
        // build their path from the same folder.
        m_launcher->StampaSchedaSoggetto(12);
        EXPECT_EQ(take(), QString(QStringLiteral("%1/soggetto/scheda_azienda.xml | Scheda soggetto 12 | p_dsn=%2,"
                                         "param_codice_azienda=12,%3")
                              .arg(folder, m_dsn, labels())).toStdString());
        m_launcher->StampaSchedaContatti(12);
        EXPECT_EQ(take(), QString(QStringLiteral("%1/contatti/scheda_contatti.xml | Scheda contatti: Soggetto 12 | p_dsn=%2,"
                                         "param_codice_azienda=12")
                              .arg(folder, m_dsn)).toStdString());
        // The shared join called directly: "/x" and "a/b.xml" give "/x/a/b.xml", with exactly one
        // slash between them.
        EXPECT_EQ(CDorvoReportLauncher::JoinChecked(c.folder, "a/b.xml"), folder + "/a/b.xml");
    }
}

// The launchers over a record: missing, then present.
TEST_F(ReportLauncher, RecordLaunchers) {
    const QString r = m_reports;
    // The pattern of the whole test: call with a key that has no row and expect the message, then
    // insert the row and call again. The keys used must therefore be absent from the test
    // database.
    m_launcher->StampaPianoDeiConti(5);
    EXPECT_EQ(take(), QString("message ATTENZIONE!\n\nIl piano dei conti da stampare non è più presente nella base dati.").toStdString());
    db().ExecuteSQL("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (5, 'Generale', 2025)");
    // The title is built from the record's description and year, while the parameter is a ready
    // WHERE clause holding the key.
    m_launcher->StampaPianoDeiConti(5);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/contabilita/piano_dei_conti.xml | Piano dei conti Generale (2025) | p_dsn=%2,"
                                     "parametro=WHERE PIANO_DEI_CONTI_ID = 5")
                          .arg(r, m_dsn)).toStdString());

    // A schedule is loaded before its kind is looked at.
    m_launcher->StampaScadenzario(8, 3);
    EXPECT_EQ(take(), QString("message ATTENZIONE!\n\nLo scadenzario da stampare non è più presente nella base dati").toStdString());
    // Net 1000 and VAT 220 are added up for the title, which shows 1.220,00 in Italian notation.
    db().ExecuteSQL("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO) "
                    "VALUES (8, 'Fornitura', TIMESTAMP '2025-03-07 00:00:00', '1000', '220', 1)");
    // The same call as before the insert. Now that the row is found, kind 3 is what gets refused;
    // only 1 (the schedule) and 2 (the receipts) are printed here.
    m_launcher->StampaScadenzario(8, 3);
    EXPECT_EQ(take(), QString("message ATTENZIONE!\n\nTipo di stampa degli scadenzari non supportata").toStdString());
    m_launcher->StampaScadenzario(8, 1);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/scadenzario/modello_scadenzario.xml | Scadenzario Fornitura del 07/03/2025 "
                                     "[1.220,00] | p_dsn=%2,parametro=8,%3")
                          .arg(r, m_dsn, prec())).toStdString());
    m_launcher->StampaScadenzario(8, 2);
    EXPECT_TRUE(QString::fromStdString(take()).startsWith(r + "/scadenzario/ricevute_scadenze.xml | Ricevute scadenzario Fornitura del 07/03/2025"));

    m_launcher->StampaVoceGiornaleCassa(9);
    EXPECT_EQ(take(), QString("message Movimento inesistente").toStdString());
    db().ExecuteSQL("INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO) VALUES "
                    "(9, TIMESTAMP '2025-01-12 10:30:00', 'Incasso', '15.50', 1)");
    // The entry is stored with a time of 10:30, but the title shows the date alone.
    m_launcher->StampaVoceGiornaleCassa(9);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/scadenzario/voce_giornale_cassa.xml | Voce giornale cassa Incasso del "
                                     "12/01/2025 | p_dsn=%2,parametro=9,%3")
                          .arg(r, m_dsn, prec())).toStdString());

    m_launcher->StampaGiornaleErogatori(3);
    EXPECT_EQ(take(), QString("message Movimento inesistente").toStdString());
    db().ExecuteSQL("INSERT INTO GIORNALE_EROGATORI (ID, DATA) VALUES (3, TIMESTAMP '2025-01-09 00:00:00')");
    m_launcher->StampaGiornaleErogatori(3);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/distributore/giornale_erogatori.xml | Giornale erogatori 3 del 09/01/2025 | "
                                     "p_dsn=%2,param_codice_movimento=3,%3")
                          .arg(r, m_dsn, prec())).toStdString());

    m_launcher->StampaMovimentoCarburante(4);
    EXPECT_EQ(take(), QString("message Movimento inesistente").toStdString());
    // The key is left to the database, so the movement below picks up the causal just added with
    // MAX(ID). Another causal inserted between the two would be taken instead.
    db().ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE) VALUES ('Carico')");
    db().ExecuteSQL("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE) VALUES (4, "
                    "TIMESTAMP '2025-01-10 00:00:00', (SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE))");
    // The title opens with the causal's description, "Carico", followed by the movement's key and
    // date.
    m_launcher->StampaMovimentoCarburante(4);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/distributore/movimento_carburante.xml | Carico 4 del 10/01/2025 | "
                                             "p_dsn=%2,param_codice_movimento=4,%3")
                                  .arg(r, m_dsn, prec()))
                          .toStdString());

    // Containers: the causal's template, joined and checked.
    db().ExecuteSQL("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_REPORT) VALUES (5, 'Reso', 'vuoti/movimento.xml')");
    // The second causal has no template, so a movement using it can be found and still have
    // nothing to print.
    db().ExecuteSQL("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_REPORT) VALUES (6, 'Senza', '')");
    db().ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, DATA_MOVIMENTO, ID_CAUSALE_VUOTO) VALUES "
                    "(7, 12, 2025, TIMESTAMP '2025-02-05 00:00:00', 5)");
    db().ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, DATA_MOVIMENTO, ID_CAUSALE_VUOTO) VALUES "
                    "(8, 13, 2025, TIMESTAMP '2025-02-05 00:00:00', 6)");
    // The title carries the document's number, 12, while the parameter carries its key, 7.
    m_launcher->StampaMovimentoVuoti(7);
    EXPECT_EQ(take(), QString(QStringLiteral("%1/vuoti/movimento.xml | Movimento vuoti (Reso) 12 del 05/02/2025 | "
                                             "p_dsn=%2,param_codice_movimento=7,%3")
                                  .arg(r, m_dsn, prec()))
                          .toStdString());
    m_launcher->StampaMovimentoVuoti(8);
    EXPECT_EQ(take(), QString("message Nessuna stampa associata al movimento").toStdString());

    // Documents: the model of the request, else the causal's; "@" models by family; a model
    // leading out of the folder is refused.
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_REPORT) VALUES (81, 'Fattura', "
                    "'Fattura', 'documento_magazzino/fattura.xml')");
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_REPORT) VALUES (82, 'Bolla', 'DDT', '')");
    db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, NUMERO, ANNO, SERIE, ID_CAUSALE, DATA_DOCUMENTO) VALUES "
                    "(600, 3, 2025, 'A', 81, TIMESTAMP '2025-05-04 00:00:00')");
    db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, NUMERO, ANNO, SERIE, ID_CAUSALE, DATA_DOCUMENTO) VALUES "
                    "(601, 4, 2025, '', 82, TIMESTAMP '2025-05-04 00:00:00')");
    // The complete parameter list of a document in its fixed order. p_foto_dir is the "Foto Dir"
    // line of the ini; the discount and info settings have no value here but must still be passed,
    // as empty texts.
    const QString docParams = QStringLiteral("p_dsn=%1,p_foto_dir=/foto,param_codice_documento=600,%2,p_numero_sconti=,"
                                             "p_doclabel_infostr1=,p_doclabel_infostr2=,p_doclabel_infostr3=,"
                                             "p_doclabel_infostr4=,p_doclabel_infostr5=,p_doclabel_infostr6=,"
                                             "p_infonum1=,p_infonum2=,p_infonum3=,p_infonum4=,p_infonum5=,"
                                             "p_infostr1=,p_infostr2=,p_infostr3=,p_infostr4=,p_infostr5=")
                                  .arg(m_dsn, prec());
    // No model is asked for, so the template comes from the F_REPORT column of causal 81.
    m_launcher->StampaDocumentoMagazzino(QString(), 600);
    // Kept in a variable because take() forgets what it returns and two checks follow. The number
    // after "Fattura A/" is left out of both.
    const QString doc = QString::fromStdString(take());
    EXPECT_TRUE(doc.startsWith(r + "/documento_magazzino/fattura.xml | Fattura A/")) << doc.toStdString();
    EXPECT_TRUE(doc.contains(" del 04/05/2025 | " + docParams)) << doc.toStdString();
    // A model named by the request wins over the causal's and is joined to the report folder
    // directly, not to the folder of the causal's template.
    m_launcher->StampaDocumentoMagazzino("altro.xml", 600);
    EXPECT_TRUE(QString::fromStdString(take()).startsWith(r + "/altro.xml | Fattura"));
    // The "@" is dropped and the name completed with the folder and prefix of the document's
    // family: "@fattura.xml" becomes "documento_magazzino/doc_mg_fattura.xml".
    m_launcher->StampaDocumentoMagazzino("@fattura.xml", 600);
    EXPECT_TRUE(QString::fromStdString(take()).startsWith(r + "/documento_magazzino/doc_mg_fattura.xml | "));
    // The refusal must hold for a model given by the caller, too, in the plain, the absolute and
    // the "@" form.
    for (const char* fuori : {"../fuori.xml", "/etc/passwd", "@../../fuori.xml"}) {
        m_launcher->StampaDocumentoMagazzino(fuori, 600);
        EXPECT_EQ(take(), QString("message La stampa richiesta non esiste").toStdString()) << fuori;
    }
    m_launcher->StampaDocumentoMagazzino(QString(), 601);
    EXPECT_EQ(take(), QString("message Nessuna stampa associata al Documento").toStdString());
    m_launcher->StampaMovimentoVuoti(4);
    EXPECT_EQ(take(), QString("message Movimento inesistente").toStdString());
    m_launcher->StampaDocumentoMagazzino(QString(), 4);
    EXPECT_EQ(take(), QString("message Documento inesistente").toStdString());
    // The document is looked up even when the request already names a model, so a missing document
    // is reported instead of being previewed empty.
    m_launcher->StampaDocumentoMagazzino("fattura.xml", 4);
    EXPECT_EQ(take(), QString("message Documento inesistente").toStdString());
}

namespace {

// The real launchers on the application's preview template, in the main frame; the shipped
// templates installed into the report folder as the start does.
class ReportPreviewShipped : public ReportLauncher {
protected:
    // Builds on the base fixture's profile and connection, then starts the application in steps:
    // modules, document templates, main frame. The real launcher comes last because it is given
    // the application.
    void SetUp() override {
        ReportLauncher::SetUp();
        m_app = std::make_unique<CDorvoMDIApp>();
        m_app->LoadModules();
        m_app->RegisterDocTemplates();
        ASSERT_TRUE(m_app->CreateMainFrame());
        m_app->GetMainFrame()->show();
        m_real = std::make_unique<CDorvoReportLauncher>(m_app.get());
    }
    // The launcher goes before the application it points to, and the frame before the application
    // that made it. The condition covers a SetUp that ended before the application was created,
    // since TearDown runs even then.
    void TearDown() override {
        m_real.reset();
        if (m_app)
            m_app->DestroyMainFrame();
        m_app.reset();
        // The application database and logged-in user are held statically, so they are let go
        // here, before the base fixture takes the database away.
        CConfigReader::SetApplicationDatabase(nullptr);
        CLoggedUser::Reset();
        ReportLauncher::TearDown();
    }
    QMdiArea* area() { return m_app->GetMainFrame()->GetMdiArea(); }
    // The title and page count of the preview on show, closed after; "none" without one.
    QString shownAndClosed() {
        // Lets the events posted while the preview opened run first, so that the window list is up
        // to date.
        QApplication::processEvents();
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        if (windows.isEmpty())
            return QStringLiteral("none");
        // The list is in order of creation, so its last entry is the newest window.
        auto* view = qobject_cast<CDorvoReportPrintViewSimple*>(windows.last()->widget());
        // The text is put together before the windows are deleted, for example "Scheda soggetto
        // 12: 1" for a preview of one page.
        const QString out = view ? QStringLiteral("%1: %2").arg(view->GetDocument()->GetTitle()).arg(
                                       view->GetReportDocument()->GetPageCount())
                                 : QStringLiteral("not a preview");
        // Walks a copy of the list, so deleting windows does not disturb the loop. Everything in
        // the area is closed, which lets the next call see only its own preview.
        for (QMdiSubWindow* w : windows)
            delete w;
        QApplication::processEvents();
        return out;
    }

    // The texts of the data rows of the preview on show (a row's texts joined by "|"), closed
    // after.
    QStringList rowsShownAndClosed() {
        QApplication::processEvents();
        QStringList out;
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        auto* view = windows.isEmpty() ? nullptr
                                       : qobject_cast<CDorvoReportPrintViewSimple*>(windows.last()->widget());
        if (view) {
            const CDorvoReportEx& report = view->GetReportDocument()->GetReport();
            int first = 0;
            // Each entry is the index of a row's last item, and rows follow one another without
            // gaps. Ends of 2 and 5 mean items 0 to 2 and 3 to 5. Items that are not text boxes
            // are skipped when the row is read.
            for (int last : report.GetRowItems()) {
                QStringList row;
                for (int i = first; i <= last; ++i)
                    if (const auto* box = dynamic_cast<const CDRTextBoxEx*>(report.GetReportItems()[i]))
                        row << box->m_strText;
                out << row.join('|');
                first = last + 1;
            }
        }
        for (QMdiSubWindow* w : windows)
            delete w;
        QApplication::processEvents();
        return out;
    }

    std::unique_ptr<CDorvoMDIApp> m_app;
    std::unique_ptr<CDorvoReportLauncher> m_real;
};

} // namespace

TEST_F(ReportPreviewShipped, EveryShippedTemplatePreviews) {
    // The start copies the templates the folder lacks and keeps the ones there.
    QDir().mkpath(m_reports + "/soggetto");
    {
        QFile mine(m_reports + "/soggetto/scheda_azienda.xml");
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("<report/>");
    }
    // the six launchers' templates, the address labels' (previewed by the label tests), the
    // invoice's, the receipt form's, the three kitchen tickets' (printed by the counter tests) and
    // the article and lot labels' (rendered by the label queue tests), the six counter reports' and
    // the plain lists of the schedule, cash-journal, cash-book and document-list parameters and
    // the three catalogue prints, the plain lists of the stock, batch, fashion stock, order,
    // fashion order, price-list, article-export and container parameters, and those of the
    // fuel-movement and station-movement parameters, the restaurant's department message and
    // the plain list of the site parameters and the cash-journal entry, and the plain lists of
    // the campaign and itinerary parameters
    EXPECT_EQ(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 42);
    {
        QFile mine(m_reports + "/soggetto/scheda_azienda.xml");
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
        EXPECT_EQ(mine.readAll(), QByteArray("<report/>"));
    }
    // The result counts the files copied, so a second run on a full folder gives 0, and after one
    // template is removed exactly 1. A template added to the shipped ones changes the 42 above,
    // not these two.
    EXPECT_EQ(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 0);
    QFile::remove(m_reports + "/soggetto/scheda_azienda.xml");
    EXPECT_EQ(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 1);

    db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, INFO1) VALUES (12, 'Rossi srl', "
                    "'01234567890', 'Nord')");
    // Sixty contacts are enough to run over one page: the contacts sheet is expected with 2 pages,
    // where the other prints have 1.
    for (int i = 1; i <= 60; ++i)
        db().ExecuteSQL("INSERT INTO CONTATTO (ID, DESCRIZIONE, DATACONTATTO, IDAZIENDA) VALUES (?, ?, "
                        "TIMESTAMP '2025-02-01 10:00:00', 12)",
                        {1000 + i, QStringLiteral("Telefonata %1").arg(i)});
    db().ExecuteSQL("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (5, 'Generale', 2025)");
    db().ExecuteSQL("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES "
                    "(50, '01', 'Cassa', 5)");
    db().ExecuteSQL("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                    "IMPORTO_IVA, F_ATTIVO) VALUES (8, 'Fornitura', TIMESTAMP '2025-03-07 00:00:00', 12, '1000', "
                    "'220', 1)");
    for (int i = 1; i <= 3; ++i)
        db().ExecuteSQL("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, NUMERO, DATA_SCADENZA, IMPORTO) VALUES "
                        "(?, 8, ?, TIMESTAMP '2025-04-30 00:00:00', '406.67')",
                        {80 + i, i});
    db().ExecuteSQL("INSERT INTO GIORNALE_EROGATORI (ID, DATA) VALUES (3, TIMESTAMP '2025-01-09 00:00:00')");
    db().ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE) VALUES ('Carico')");
    db().ExecuteSQL("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE) VALUES (4, "
                    "TIMESTAMP '2025-01-10 00:00:00', (SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE))");

    m_real->StampaSchedaSoggetto(12);
    EXPECT_EQ(shownAndClosed(), "Scheda soggetto 12: 1");
    m_real->StampaSchedaContatti(12);
    EXPECT_EQ(shownAndClosed(), "Scheda contatti: Soggetto 12: 2");
    m_real->StampaPianoDeiConti(5);
    EXPECT_EQ(shownAndClosed(), "Piano dei conti Generale (2025): 1");
    m_real->StampaScadenzario(8, 1);
    EXPECT_EQ(shownAndClosed(), "Scadenzario Fornitura del 07/03/2025 [1.220,00]: 1");
    m_real->StampaScadenzario(8, 2);
    EXPECT_EQ(shownAndClosed(), "Ricevute scadenzario Fornitura del 07/03/2025 [1.220,00]: 1");
    m_real->StampaGiornaleErogatori(3);
    EXPECT_EQ(shownAndClosed(), "Giornale erogatori 3 del 09/01/2025: 1");
    db().ExecuteSQL("INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOGGETTO) VALUES "
                    "(9, TIMESTAMP '2025-01-12 10:30:00', 'Incasso', '15.50', -1, 12)");
    m_real->StampaVoceGiornaleCassa(9);
    EXPECT_EQ(shownAndClosed(), "Voce giornale cassa Incasso del 12/01/2025: 1");
    m_real->StampaMovimentoCarburante(4);
    EXPECT_EQ(shownAndClosed(), "Carico 4 del 10/01/2025: 1");
    // Causal 101 is not inserted by this test, so it must come with the test database, as must its
    // description "FATTURA". The blank series is left out of the title and the number padded to
    // five digits: "FATTURA 00003".
    db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, "
                    "CLI_FAT_RAGIONE_SOCIALE) VALUES (7, 101, ' ', 3, 2025, TIMESTAMP '2025-01-11 00:00:00', "
                    "TIMESTAMP '2025-01-11 00:00:00', 'Rossi srl')");
    m_real->StampaDocumentoMagazzino(QString(), 7);
    EXPECT_EQ(shownAndClosed(), "FATTURA 00003 del 11/01/2025: 1");
    // The counter reports by the numbers the counter asks for, on an empty day; the plain lists
    // with none of their parameter dialogs registered (not the fixture's answering one either).
    CDorvoShellRegistry::Clear();
    // Print numbers with the title and page count expected from their records, which this test
    // does not insert. One page each is expected even where there is no data to list.
    const struct {
        long numero;
        const char* shown;
    } banco[] = {{216, "Rapporto giornaliero: 1"},
                 {262, "Rapporto giornaliero venduto per categoria: 1"},
                 {282, "Rapporto periodico venduto per categoria: 1"},
                 {294, "Rapporto giornaliero venduto per categoria e articoli: 1"},
                 {295, "Rapporto periodico venduto per categoria e articoli: 1"},
                 {267, "Rapporto finanziario con avanzamento: 1"},
                 // The plain lists of the report parameters, with no dialog and no condition.
                 {1331, "Elenco scadenze: 1"},
                 {1332, "Giornale cassa: 1"},
                 {1333, "Prima nota: 1"},
                 {1334, "Lista documenti: 1"},
                 {1340, "Movimenti articoli: 1"},
                 {1341, "Movimenti lotti: 1"},
                 {1342, "Movimenti moda: 1"},
                 {1343, "Ordini: 1"},
                 {1344, "Ordini moda: 1"},
                 {1345, "Listino: 1"},
                 {1346, "Movimenti vuoti: 1"},
                 {1347, "Esportazione articoli: 1"},
                 {1360, "Movimenti carburante: 1"},
                 {1361, "Movimenti distributore: 1"},
                 {1370, "Lista impianti: 1"},
                 {1371, "Zone campagna: 1"},
                 {1372, "Itinerari campagna: 1"}};
    for (const auto& b : banco) {
        m_real->StampaReport(b.numero);
        EXPECT_EQ(shownAndClosed(), b.shown) << b.numero;
    }
    // Checked once for all the prints above: a launcher that complained and still showed a preview
    // would be noticed here.
    EXPECT_TRUE(MessageTexts(*m_responder).isEmpty()) << MessageTexts(*m_responder).join(" / ").toStdString();

    // A template that cannot be loaded: its document goes, no window is left hidden.
    QFile::remove(m_reports + "/contatti/scheda_contatti.xml");
    // The record side is untouched and only the file is gone, so the failure comes while the
    // preview is being loaded, after the launcher has chosen the template.
    m_real->StampaSchedaContatti(12);
    EXPECT_EQ(shownAndClosed(), "none");
    EXPECT_TRUE(area()->subWindowList().isEmpty());
}

// The counter's daily report asked by number (F10) covers the program's today: the cash of
// that day's sale, not the one of the day before.
TEST_F(ReportPreviewShipped, CounterDailyReportCoversTheProgramsToday) {
    ASSERT_GT(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 0);
    // The clock is shared by the whole process, so it has to be reset before the test ends. The
    // ASSERT stands before this line and none comes between here and Reset, as a failing one would
    // leave the date set for later tests.
    CClock::SetNow(QDateTime(QDate(2025, 3, 10), QTime(18, 0)));
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 1')");
    // Two sales at 11:00, on the 9th and on the 10th, with the day serving as key and number. The
    // till they name is inserted before them.
    for (int giorno : {9, 10})
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, POSTAZIONE) "
                        "VALUES (?, 46, ' ', ?, 2025, ?, 'Cassa 1')",
                        {giorno, giorno, QDateTime(QDate(2025, 3, giorno), QTime(11, 0))});
    // The amounts differ so that a wrong day can be recognised: the day before alone would give
    // 7,00 and both days together 49,30, instead of 42,30.
    db().ExecuteSQL("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (9, 1, '7.00')");
    db().ExecuteSQL("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (10, 1, '42.30')");
    m_real->StampaReport(216);
    const QStringList rows = rowsShownAndClosed();
    CClock::Reset();
    EXPECT_TRUE(rows.contains("CONTANTI|1|42,30")) << rows.join(" / ").toStdString();
    EXPECT_TRUE(rows.contains("Contanti netti in cassa|42,30")) << rows.join(" / ").toStdString();
    EXPECT_TRUE(MessageTexts(*m_responder).isEmpty()) << MessageTexts(*m_responder).join(" / ").toStdString();
}

// Fuel quantities, meter readings and prices print as numbers with their decimals, not in words.
TEST_F(ReportPreviewShipped, FuelTemplatesPrintNumbers) {
    ASSERT_GT(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 0);
    // Inserted along the chain of references: article, tank, pump, then the movement and its line,
    // each naming a row that is already there.
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('GAS', 'Gasolio')");
    db().ExecuteSQL("INSERT INTO CISTERNA (ID, DESCRIZIONE, ID_CARBURANTE) VALUES ('C1', 'Cisterna uno', 'GAS')");
    db().ExecuteSQL("INSERT INTO EROGATORE (ID, DESCRIZIONE, ID_CISTERNA) VALUES ('E1', 'Pompa 1', 'C1')");
    db().ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE) VALUES ('Carico')");
    db().ExecuteSQL("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE) VALUES (4, "
                    "TIMESTAMP '2025-01-10 00:00:00', (SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE))");
    db().ExecuteSQL("INSERT INTO VOCE_MOVIMENTO_CARBURANTE (QUANTITA, ID_MOVIMENTO_CARBURANTE, ID_CARBURANTE, "
                    "ID_EROGATORE, ID_CISTERNA) VALUES ('1234.5', 4, 'GAS', 'E1', 'C1')");
    m_real->StampaMovimentoCarburante(4);
    // Comparing the whole list also requires that there is exactly one data row. The quantity
    // 1234.5 is printed with three decimals as 1.234,500.
    EXPECT_EQ(rowsShownAndClosed(), QStringList({"Gasolio|E1|Cisterna uno|1.234,500"}));
    db().ExecuteSQL("INSERT INTO GIORNALE_EROGATORI (ID, DATA) VALUES (3, TIMESTAMP '2025-01-09 00:00:00')");
    db().ExecuteSQL("INSERT INTO VOCE_GIORNALE_EROGATORI (LETTURA_INIZIALE, LETTURA_CORRENTE, ID_EROGATORE, "
                    "ID_GIORNALE_EROGATORI, ID_CARBURANTE, ID_CISTERNA, PREZZO_CARBURANTE) VALUES ('10200.25', "
                    "'11434.75', 'E1', 3, 'GAS', 'C1', '1.789')");
    m_real->StampaGiornaleErogatori(3);
    // Meter readings keep two decimals and the price three, so 1.789 has to appear as 1,789 and
    // not be rounded to 1,79.
    EXPECT_EQ(rowsShownAndClosed(), QStringList({"E1|Gasolio|C1|10.200,25|11.434,75|1,789"}));
    EXPECT_TRUE(MessageTexts(*m_responder).isEmpty()) << MessageTexts(*m_responder).join(" / ").toStdString();
}

// The price list from its menu entry, through its "Listino" dialog with the official list
// chosen: a fuel at 1,899 a litre and a coffee at 1,20 with VAT, saved as the fuel and article
// forms save them, print as charged, beside their net prices.
TEST_F(ReportPreviewShipped, ThePriceListFromItsDialogPrintsThePricesWithVat) {
    ASSERT_GT(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 0);
    price_list_articles::SaveFuelAndCoffee(db());
    // Read back from the database instead of being written out, so the expected row follows what
    // saving the fuel really stored.
    const QString netFuel = price_list_articles::NetFuel(db());
    // Another list, which the dialog's choice leaves out.
    db().ExecuteSQL("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('BAR', 'Banco bar')");
    // The same coffee at other prices. If the choice in the dialog were ignored, 0,91 and 1,00
    // would turn up among the rows.
    db().ExecuteSQL("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES "
                    "('BAR', 'CAFFE', '0.91', '1')");
    // The warehouse library, loaded and entered as the program's start does: its report dialogs.
    QLibrary library(QStringLiteral(CORVABIZ_BIN_DIR "/libDorvoMagDlg.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using PluginEntry = void (*)();
    // The entry points are looked up by name and take no arguments. Both are checked before the
    // first is called, so the library is not entered without a way to leave it.
    const auto init = reinterpret_cast<PluginEntry>(library.resolve("DorvoPluginInitDLL"));
    const auto terminate = reinterpret_cast<PluginEntry>(library.resolve("DorvoPluginTerminateDLL"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(terminate, nullptr);
    init();
    // Calls the terminate entry whenever the test body is left, also by a failing ASSERT. Being a
    // local object, it does so before the fixture's TearDown empties the registry.
    struct Terminate {
        PluginEntry entry;
        ~Terminate() { entry(); }
    } terminateAtEnd{terminate};
    // The dialog, as the user answers it: the official list, every article.
    QString dialogTitle;
    // StampaReport does not return while its dialog is open, so the answer has to come from within
    // the dialog's own event loop, which keeps this timer firing.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* dialog = qobject_cast<CDorvoParserDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the click, so that one dialog is answered once and no later tick touches
        // it while it is closing.
        answer.stop();
        dialogTitle = dialog->windowTitle();
        auto* lists = dialog->findChild<QComboBox*>();
        ASSERT_NE(lists, nullptr);
        // The list is chosen by its key, "UFF", so neither its place in the box nor its
        // description matters.
        lists->setCurrentIndex(lists->findData(QStringLiteral("UFF")));
        auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(dialog, IDOK));
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    answer.start();
    m_real->StampaReport(1345);
    // Needed when no dialog appeared, since the timer would then still be running. The title is
    // empty in that case and the next check fails.
    answer.stop();
    EXPECT_EQ(dialogTitle, "Listino...");
    const QStringList rows = rowsShownAndClosed();
    // A heading row for the list, then one row per article ending in net price and price with VAT.
    // The coffee shows 1,09 beside 1,20, and nothing of the list "BAR" may appear.
    EXPECT_EQ(rows, QStringList({"Listino UFF - Listino ufficiale",
                                 "BENZ|Benzina||" + netFuel + "|1,899",
                                 "CAFFE|Caffe espresso||1,09|1,20"}));
    EXPECT_TRUE(MessageTexts(*m_responder).isEmpty()) << MessageTexts(*m_responder).join(" / ").toStdString();
}

// A document's print preview opened over the control panel, as from the document itself and
// as the document list's print request, and a report's on-screen view: the active window is the
// preview, painted, at the top of page 1, its frame filling the area; the panel stays full-size
// behind it and is again the active window, full-size, when the preview closes.
TEST_F(ReportPreviewShipped, ADocumentsPreviewOpensPaintedAtTheTopOfItsFirstPage) {
    ASSERT_GT(CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, m_reports), 0);
    db().ExecuteSQL(
        "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, "
        "CLI_FAT_RAGIONE_SOCIALE) VALUES (7, 101, ' ', 3, 2025, TIMESTAMP '2025-01-11 00:00:00', "
        "TIMESTAMP '2025-01-11 00:00:00', 'Rossi srl')");
    CMainFrame* frame = m_app->GetMainFrame();
    frame->resize(1024, 700);
    // The frame has to be really on show before anything is measured, because the geometry
    // compared below is settled only then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    m_app->OnFileNew();
    QMdiSubWindow* panel = frame->FindControlPanel();
    ASSERT_NE(panel, nullptr);
    QApplication::processEvents();
    // Measured once with the panel open and used for all three rounds, so a preview that left the
    // area or the panel at another size would fail in the round after as well.
    const QRect room = area()->viewport()->rect();
    EXPECT_EQ(panel->geometry(), room) << "the panel fills the area";
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0   ? "from the document"
                     : way == 1 ? "as a request"
                                : "a report's on-screen view");
        if (way == 0) {
            m_real->StampaDocumentoMagazzino(QString(), 7);
        } else if (way == 2) {
            // "Movimenti carburante" of STATISTICHE E RAPPORTI, its plain list without a dialog.
            CDorvoShellRegistry::Clear();
            // With the registry empty no dialog can open, so the call returns without anyone
            // having to answer.
            m_real->StampaReport(1360);
        } else {
            // The receiver and its launcher are set before the request is posted. The request is
            // dealt with once events run, which happens in the wait below.
            m_app->InstallRequestReceiver();
            m_app->SetReportLauncher(m_real.get());
            const CDorvoRequest request = DorvoRequests::StampaDocumento(7, QString());
            CDorvoRequestEvent::Post(&request);
        }
        CPreviewViewExBase* preview = nullptr;
        QMdiSubWindow* window = nullptr;
        // Both pointers are looked up anew at each try, as the window may not exist yet or the
        // panel may still be the active one. They are used only after the wait has succeeded.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                window = area()->activeSubWindow();
                auto* view = window ? qobject_cast<CDorvoReportPrintViewSimple*>(window->widget()) : nullptr;
                preview = view ? view->GetPreview() : nullptr;
                return preview && preview->isVisible();
            },
            10000));
        // Painted once the events of its opening are through.
        QTest::qWait(50);
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(window->geometry(), room);
        EXPECT_EQ(preview->size(), window->widget()->size());
        // Guards against a preview squeezed into a strip: the page area must take up more than
        // half of the height available.
        EXPECT_GT(preview->GetPreviewWidget()->height(), room.height() / 2);
        EXPECT_EQ(preview->GetCurrentPage(), 1);
        QScrollBar* v = preview->VerticalScrollBar();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->value(), v->minimum()) << "the page's top in view";
        // The page is drawn: its top rows hold ink besides the white paper and the grey around it.
        auto* graphics = preview->GetPreviewWidget()->findChild<QGraphicsView*>();
        ASSERT_NE(graphics, nullptr);
        // Takes the picture from the viewport itself and counts pixels with a grey value below
        // 100. White paper and a lighter surround do not count, so more than 50 dark ones mean
        // that text or lines were drawn.
        const QImage shown = graphics->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 50) << "ink on the page";
        // The panel keeps the area's size behind the preview.
        EXPECT_EQ(panel->geometry(), room);
        // Closes through the preview's own command, as its close button would, so that the handing
        // back of the active window is part of what is tested.
        preview->OnCmdMsg(CPreviewViewExBase::AFX_ID_PREVIEW_CLOSE);
        // Waits until one window is left, which must be the panel. The next round starts from this
        // state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return area()->subWindowList().size() == 1; }, 10000));
        QApplication::processEvents();
        EXPECT_EQ(area()->activeSubWindow(), panel);
        EXPECT_TRUE(panel->isMaximized());
        EXPECT_EQ(panel->geometry(), room);
    }
    EXPECT_TRUE(MessageTexts(*m_responder).isEmpty()) << MessageTexts(*m_responder).join(" / ").toStdString();
}
