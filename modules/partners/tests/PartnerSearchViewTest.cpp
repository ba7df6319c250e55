// The partner search view over a private database, opened as the program opens it: its
// filters (bound, each partner once), its commands and its print menu.
#include "partners/views/CViewRicercaAzienda.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/testing/HangLimit.h"
#include "prodb/CPasswordHash.h"
#include "reporting/tests/ReportFixture.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Over a fixed set of partners, sites, types and agents, open() builds the document, frame and
// view through a document template. A test then fills the filter fields or picks from the combos,
// calls the view's command methods, and reads the list with ids() and the counter with found().
// The views share the program's user and configuration administrators, which SetUp() loads and
// TearDown() leaves clean for later tests.
class PartnerSearchView : public CommercialFixture {
protected:
    // The order counts: the rows come first, then the login and the configuration that read them,
    // and last the window in which the views open.
    void SetUp() override {
        CommercialFixture::SetUp();
        // Records are written before those that refer to them: region, province, postal zone, then
        // the sites. Partners 1 and 2 share a name, 5 and 6 differ in one character, and 12
        // contains the digits of 1 and 2, so that a filter that is too wide shows in the list.
        for (const char* s : {
                 "INSERT INTO REGIONE (ID, NOME) VALUES (900, 'REGIONE A')",
                 "INSERT INTO REGIONE (ID, NOME) VALUES (901, 'REGIONE B')",
                 "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (900, 'PRIMA', 'P1', 900)",
                 "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (901, 'SECONDA', 'P2', 900)",
                 "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (902, 'TERZA', 'P3', 901)",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'UNO', '00001', 900)",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'DUE', '00002', 901)",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'TRE', '00003', 902)",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
                 "VALUES (20, 'Via Roma 1', 1, 1, 1, 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'ROSSI', 'UGO', "
                 "20)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'BIANCHI', 'EVA', "
                 "20)",
                 "INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (1, 'GROSSISTA')",
                 "INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (2, 'DETTAGLIANTE')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, PARTITAIVA, CODICEFISCALE, "
                 "INFO3) "
                 "VALUES (1, 'ALFA SRL', 1, '111', 'CF1', 'ROSSO')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (2, 'ALFA SRL', 3)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (3, 'BETA', 2)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (4, 'L''ARTE', 0)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (5, '100% BIO', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, '1000 BIO', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (12, 'DODICI', 1)",
                 // Partner 2 has two sites in region A, partner 1 one; partner 3 is in region B.
                 "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_PRIMARIA) VALUES (1, 1, 1, 1)",
                 "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_PRIMARIA) VALUES (2, 2, 1, 1)",
                 "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_PRIMARIA) VALUES (3, 2, 2, 0)",
                 "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_PRIMARIA) VALUES (4, 3, 3, 1)",
                 "INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (1, 1)",
                 "INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (1, 2)",
                 "INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (2, 2)",
                 "INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (1, 50)",
                 "INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (3, 51)",
                 "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info3', "
                 "'l=Colore|m=0|t=0') MATCHING (CHIAVE)",
             })
            sql(s);
        // The agents are those of the user's company.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        // The user refers to collaborator 50, whose site belongs to company 1. Agent 51 is at the
        // same site, so both are offered in the agent filter.
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), "rossi",
                                                                                             "Rossi.1"));
        // Read after the row for INFO3 has been written, or the label "Colore" would not be known
        // to the views.
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db()));
        // The main window owns the area once it is the central widget; m_area only points to it.
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1200, 800);
        // isVisible() is true only when every parent is shown, and the tests of the found row's
        // caption depend on that.
        m_main.show();
    }
    void TearDown() override {
        // The views use the fixture's database, so they go first.
        m_area->closeAllSubWindows();
        // The administrator is a single object that outlives the test. The label is removed from
        // the table and the configuration read again, so that the next test does not start with
        // "Colore".
        sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/azienda/'");
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
        CommercialFixture::TearDown();
    }

    // The view as the program opens it for the partner kind.
    CViewRicercaAzienda* open(long kind) {
        // The template is kept in the fixture, since it has to live on after this method returns.
        // Held by pointer, it stays at its address when the vector grows.
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                                    RUNTIME_CLASS(CDorvoChildFrame),
                                                                    RUNTIME_CLASS(CViewRicercaAzienda)));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        // An empty name asks for a new document instead of one read from disk.
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        // Without a document the caller gets null, which the tests check before going on.
        if (!document)
            return nullptr;
        // Database and kind are set before InitialUpdateFrame(), which starts the view's first
        // update; the view needs both by then.
        document->SetDatabase(&db());
        document->SetModulo(kind);
        document->SetTitle(QStringLiteral("Ricerca cliente"));
        tmpl.InitialUpdateFrame();
        // The frame just opened is the active one, and its widget is the view.
        return dynamic_cast<CViewRicercaAzienda*>(m_area->activeSubWindow()->widget());
    }
    // The partner codes in column 0, from top to bottom, so a comparison checks the order as well
    // as the content.
    static QStringList ids(CViewRicercaAzienda* view) {
        QStringList out;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            out << view->GetList().GetItemText(row, 0);
        return out;
    }
    // Picks an entry by the id in its item data; a negative id picks the first entry, the one that
    // does not filter.
    static void choose(CExtComboBox* combo, long id) {
        // The null item is the first.
        const int index = id < 0 ? 0 : combo->findData(qlonglong(id));
        // An id missing from the combo gives -1 and fails here. The assertion leaves this helper
        // alone, and the test that called it goes on.
        ASSERT_GE(index, 0) << id;
        combo->setCurrentIndex(index);
        // Sent by hand, since a change of index in code does not count as a user's choice and the
        // view would not reload what depends on it.
        emit combo->activated(index);
    }
    // The text beside the list: the number of rows after a search, or the hint shown before the
    // first one.
    static QString found(CViewRicercaAzienda* view) {
        return qobject_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text();
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

TEST_F(PartnerSearchView, FiltersAreBoundAndListEachPartnerOnce) {
    // The list is sorted by name, with the code deciding between the two partners called ALFA SRL:
    // 100% BIO, 1000 BIO, ALFA SRL twice, BETA, DODICI, L'ARTE.
    const QStringList all = {"5", "6", "1", "2", "3", "12", "4"};
    // Customers are relations 1 and 3, suppliers 2 and 3, so partner 2 is in both lists and
    // partner 4 in neither. The code must be equal: 12 does not bring 1 or 2. Names match
    // anywhere, but "%" is an ordinary character here: "0%" finds 100% BIO and not 1000 BIO, which
    // a wildcard would have let in.
    const struct {
        long kind;
        const char* what;
        // Fills in the filter on the opened view before the search; the first three cases leave it
        // empty and test the kind alone.
        std::function<void(CViewRicercaAzienda*)> set;
        QStringList expected;
    } cases[] = {
        {0, "all", [](CViewRicercaAzienda*) {}, all},
        {1, "customers", [](CViewRicercaAzienda*) {}, {"5", "6", "1", "2", "12"}},
        {2, "suppliers", [](CViewRicercaAzienda*) {}, {"2", "3"}},
        {0, "code", [](CViewRicercaAzienda* v) { v->m_editCodice->setText("12"); }, {"12"}},
        {0, "apostrophe", [](CViewRicercaAzienda* v) { v->m_editRagioneSociale->setText("L'A"); }, {"4"}},
        {0, "percent", [](CViewRicercaAzienda* v) { v->m_editRagioneSociale->setText("0%"); }, {"5"}},
        {0, "fragment", [](CViewRicercaAzienda* v) { v->m_editRagioneSociale->setText("LFA"); }, {"1", "2"}},
        {0, "vat", [](CViewRicercaAzienda* v) { v->m_editPartitaIva->setText("111"); }, {"1"}},
        {0, "fiscal code", [](CViewRicercaAzienda* v) { v->m_editCodiceFiscale->setText("CF1"); }, {"1"}},
        {0, "field 3", [](CViewRicercaAzienda* v) { v->m_editInfo[2]->setText("OSS"); }, {"1"}},
        {0,
         "two types",
         [](CViewRicercaAzienda* v) {
             // Partner 1 has both types and partner 2 one of them. Either type is enough, and a
             // partner that matches twice is listed once.
             v->m_ListTipi.SetCheck(0, 1);
             v->m_ListTipi.SetCheck(1, 1);
         },
         {"1", "2"}},
        {0, "region", [](CViewRicercaAzienda* v) { choose(v->m_comboRegione, 900); }, {"1", "2"}},
        {0,
         "province",
         [](CViewRicercaAzienda* v) {
             // The region comes first because the province combo is filled from it. Province 901
             // holds the second site of partner 2, so a site that is not the primary one counts
             // too. With the region alone both sites of partner 2 match, and it is still listed
             // once.
             choose(v->m_comboRegione, 900);
             choose(v->m_comboProvincia, 901);
         },
         {"2"}},
        {0, "agent", [](CViewRicercaAzienda* v) { choose(v->m_comboAgente, 50); }, {"1"}},
    };
    for (const auto& c : cases) {
        // A fresh view for each case, so that no filter of the case before is still set.
        CViewRicercaAzienda* view = open(c.kind);
        ASSERT_NE(view, nullptr);
        m_boxes.Clear();
        c.set(view);
        view->OnRefresh();
        EXPECT_EQ(ids(view), c.expected) << c.what;
        // The counter has to agree with the rows, which would reveal a partner counted once per
        // site or per type.
        EXPECT_EQ(found(view), QString::number(c.expected.size())) << c.what;
        EXPECT_EQ(m_boxes.Count(), 0) << c.what << m_boxes.LastText().toStdString();
        m_area->closeAllSubWindows();
    }
}

TEST_F(PartnerSearchView, FieldsRegionsAndCodesBehaveAsShown) {
    // The row already has this value from SetUp(); stating it here keeps the search for "OSS"
    // below readable by itself.
    sql("UPDATE AZIENDA SET INFO3 = 'ROSSO' WHERE ID = 1");
    sql("UPDATE AZIENDA SET PARTITAIVA = '08888888888' WHERE ID = 1");
    CViewRicercaAzienda* view = open(0);
    ASSERT_NE(view, nullptr);
    // Before any search the found row asks for it rather than counting 0.
    EXPECT_EQ(found(view), QString("Premere Ricerca [F5]"));
    EXPECT_FALSE(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION)->isVisible());
    // The customer field's label from the configuration, in the filter and the column.
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(view, 227))->text(), QString("Colore"));
    CDorvoListColumnInfo column;
    // Column 7 shows the third customer field, the same one that m_editInfo[2] filters.
    ASSERT_TRUE(view->GetList().GetColumn(7, column));
    EXPECT_EQ(column.m_title, QString("Colore"));
    view->m_editInfo[2]->setText("OSS");
    view->OnRefresh();
    EXPECT_EQ(ids(view), QStringList{"1"});
    EXPECT_EQ(found(view), QString("1"));
    EXPECT_TRUE(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION)->isVisible());
    // The VAT number's eleven digits show whole in their column.
    EXPECT_EQ(view->GetList().GetItemText(0, 2), QString("08888888888"));
    // Measured with the list's own font, so the check holds for whatever font is in use; the 8
    // pixels leave room for the cell's margins.
    EXPECT_GE(view->GetList().columnWidth(2),
              view->GetList().fontMetrics().horizontalAdvance(QStringLiteral("08888888888")) + 8);
    EXPECT_EQ(view->GetList().GetItemText(0, 7), QString("ROSSO"));
    // The list writes the agent with the first name before the surname.
    EXPECT_EQ(view->GetList().GetItemText(0, 4), QString("UGO ROSSI"));
    // Emptying clears the fields and the list. The counter then shows 0 and does not return to the
    // hint.
    view->OnEmpty();
    EXPECT_EQ(found(view), QString("0"));
    EXPECT_TRUE(view->m_editInfo[2]->text().isEmpty());

    // A code that is no number: told, no search.
    view->m_editCodice->setText("12a");
    view->OnRefresh();
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl codice del soggetto deve essere un numero."));
    // The list was empty before, so a search run in spite of the message would show here as rows.
    EXPECT_EQ(view->GetList().GetItemCount(), 0);
    view->OnEmpty();

    // The provinces follow the region; without a region only the null item.
    EXPECT_EQ(view->m_comboProvincia->count(), 1);
    choose(view->m_comboRegione, 900);
    // The entry for all provinces and the two provinces of region 900.
    EXPECT_EQ(view->m_comboProvincia->count(), 3);
    choose(view->m_comboProvincia, 901);
    // Region 901 and province 901 are different records that share a number. The province chosen
    // belongs to region 900, so the change of region drops it and leaves the neutral entry with
    // TERZA, the one province here.
    choose(view->m_comboRegione, 901);
    EXPECT_EQ(view->m_comboProvincia->currentText(), QString("*** Tutte le province ***"));
    EXPECT_EQ(view->m_comboProvincia->count(), 2);
    view->OnRefresh();
    // Partner 3 is the only one with a site in region 901. Had the old province still counted, the
    // list would be empty.
    EXPECT_EQ(ids(view), QStringList{"3"});
    // Back to all regions: the province chosen before does not filter.
    choose(view->m_comboRegione, 901);
    choose(view->m_comboProvincia, 902);
    choose(view->m_comboRegione, -1);
    view->OnRefresh();
    // All seven partners, including those without any site.
    EXPECT_EQ(ids(view).size(), 7);
}

TEST_F(PartnerSearchView, CommandsPostRequestsAndDeleteAsksFirst) {
    CRequestReceiverSpy spy;
    // Kind 2 opens the view on suppliers, and OnNew() passes this kind on in its request.
    CViewRicercaAzienda* view = open(2);
    ASSERT_NE(view, nullptr);
    view->OnNew();
    view->OnRefresh();
    ASSERT_EQ(ids(view), QStringList({"2", "3"}));
    // Row 1 is partner 3, BETA, and the commands below act on the selected row.
    view->GetList().SelectItem(1, true);
    view->OnView();
    view->OnUpdate();
    // Lets the posted requests be delivered before the spy is read.
    QApplication::processEvents();
    QStringList posted;
    for (const CDorvoRequest& r : spy.Take())
        posted << QString("%1/%2/%3").arg(r.GetSection()).arg(r.GetOperation()).arg(r.GetInfo());
    // Each entry is section, operation and info. A new partner is operation 2 with the relation as
    // info; view and modify both send operation 1 with the partner's code.
    EXPECT_EQ(posted, QStringList({"1/2/2", "1/1/3", "1/1/3"}));

    // No: nothing happens.
    m_boxes.Clear();
    // The answer is given in advance, as the question is asked inside OnDelete().
    m_boxes.Answer(IDNO);
    view->OnDelete();
    EXPECT_EQ(
        m_boxes.LastText(),
        QString(
            "Eliminare il soggetto\n\nCodice: 3\nRagione sociale: BETA\n\ndefinitivamente dalla base dati?"));
    EXPECT_EQ(view->GetList().GetItemCount(), 2);
    // Referenced by a campaign: refused naming what holds it, the row stays.
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO) VALUES (1, 'ESTATE', 3)");
    // Yes this time: the question is passed, and it is the campaign that stops the deletion.
    m_boxes.Answer(IDYES);
    view->OnDelete();
    EXPECT_TRUE(m_boxes.LastText().contains("campagne di volantinaggio")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 3"), 1);
    EXPECT_EQ(view->GetList().GetItemCount(), 2);
    // Free: gone from the database and the list, the counter follows.
    sql("DELETE FROM CAMPAGNA");
    m_boxes.Answer(IDYES);
    view->OnDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 3"), 0);
    // The row is taken from the list directly; no new search is run between the deletion and this
    // check.
    EXPECT_EQ(ids(view), QStringList{"2"});
    EXPECT_EQ(found(view), QString("1"));
    // Deleted meanwhile: "Soggetto non trovato!", the row stays.
    view->GetList().SelectItem(0, true);
    // The sites go before the partner they refer to. The list still shows the row, as it would if
    // someone else had deleted the partner.
    sql("DELETE FROM SEDE WHERE IDAZIENDA = 2");
    sql("DELETE FROM AZIENDA WHERE ID = 2");
    m_boxes.Answer(IDYES);
    view->OnDelete();
    EXPECT_EQ(m_boxes.LastText(), QString("Soggetto non trovato!"));
    EXPECT_EQ(ids(view), QStringList{"2"});
}

TEST_F(PartnerSearchView, PrintMenuListsAndCards) {
    CViewRicercaAzienda* view = open(0);
    ASSERT_NE(view, nullptr);
    // The menu under the print button.
    QStringList items;
    // Set before OnPrint(), which waits in the menu until it closes. The timer fires inside that
    // wait, reads the entries and closes the menu; without this the test would stay there.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no popup open the entries stay empty, and the comparison below fails with a plain
        // message.
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            items << a->text();
        menu->close();
    });
    view->OnPrint();
    // The empty text between the last two entries is the separator.
    EXPECT_EQ(items, QStringList({"Stampa la lista come visualizzata", "Stampa tutte le schede della lista",
                                  "Stampa le schede contrassegnate", "", "Chiudi menù"}));
    // The cards of an empty list: told; the checked ones with none checked: nothing.
    view->OnStampaSchede();
    EXPECT_EQ(m_boxes.LastText(), QString("Nessun elemento selezionato"));
    // Fills the list with rows of which none is checked, so the next command has cards it could
    // print but none chosen.
    view->OnRefresh();
    m_boxes.Clear();
    // A print dialog, should one open, is refused and noted (the watch ends with the test).
    bool dialog = false;
    // A dialog must not appear here, so nothing is armed for one. Should it open all the same, the
    // watch rejects it from within its own loop and the test fails instead of hanging.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialog] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog = true;
            d->reject();
        }
    });
    watch.start(5);
    view->OnStampaSchedeContrassegnate();
    // Time for about ten rounds of the watch, in case a dialog opened a little after the command
    // returned.
    QTest::qWait(50);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(m_boxes.Count(), 0);
}

} // namespace

// The view printing its cards for real, keeping which partners it printed.
class CRicercaSuPdf : public CViewRicercaAzienda {
    // Lets the document template create this class by its runtime class, as it does the view it
    // derives from.
    DECLARE_DYNCREATE(CRicercaSuPdf)
public:
    // Prints through the base class and notes the partner with the result, "2:1" for partner 2
    // printed and "2:0" for a failure. The result is passed on unchanged, so the print run goes as
    // it would without the record.
    bool StampaScheda(CDC* dc, long idAzienda) override {
        const bool printed = CViewRicercaAzienda::StampaScheda(dc, idAzienda);
        m_stampate << QStringLiteral("%1:%2").arg(idAzienda).arg(printed);
        return printed;
    }
    QStringList m_stampate;
};
IMPLEMENT_DYNCREATE(CRicercaSuPdf, CViewRicercaAzienda)

namespace {

// The cards on the shipped template, through the configuration's connection.
class PartnerCards : public ReportFixture {
protected:
    // The template and its schema are copied to the places under home() where the report looks for
    // them. Each copy is asserted, since QFile::copy() fails when the source is missing or the
    // target exists, and a later print would then fail with a less clear reason.
    void SetUp() override {
        ReportFixture::SetUp();
        const QString folder = QDir(home()).filePath("report/soggetto");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/soggetto/scheda_azienda.xml"),
                                folder + "/scheda_azienda.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/report.xsd"),
                                QDir(home()).filePath("report/report.xsd")));
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (1, 'PRIMA SRL', 1)");
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (2, 'SECONDA SPA', 1)");
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (3, 'TERZA SNC', 1)");
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_main.show();
    }
    void TearDown() override {
        // Closed before the base fixture goes, because the view still uses its database.
        m_area->closeAllSubWindows();
        ReportFixture::TearDown();
    }
    // The text of a PDF file, written by pdftotext to standard output. If nothing could be read
    // the text is empty, and the checks on its content fail.
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(kHangLimitMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
};

TEST_F(PartnerCards, TheCheckedCardsArePrintedOneByOneOnTheChosenPrinter) {
    // Like the other views here, but the template names the derived class, so the view it creates
    // keeps the record of printed cards.
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CRicercaSuPdf));
    auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
    ASSERT_NE(document, nullptr);
    // No kind is set on the document, and the three partners are listed all the same.
    document->SetDatabase(&db());
    tmpl.InitialUpdateFrame();
    auto* view = dynamic_cast<CRicercaSuPdf*>(m_area->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    view->OnRefresh();
    ASSERT_EQ(view->GetList().GetItemCount(), 3);
    const QString pdf = QDir(home()).filePath("schede.pdf");
    // Used anew before each print command, since every call arms the answer to one print dialog.
    const auto toPdf = [pdf] {
        // The dialog's own choice is applied on accept; a PDF file then stands for the printer.
        whenShown<QPrintDialog>([pdf](QPrintDialog* d) {
            d->accept();
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
        });
    };
    // One checked: its card, with its data.
    view->GetList().SetCheck(1, 1);
    toPdf();
    view->OnStampaSchedeContrassegnate();
    // Row 1 is partner 2, and the number after the colon says that its card was printed.
    EXPECT_EQ(view->m_stampate, QStringList{"2:1"}) << m_messages.LastText().toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Scheda soggetto")) << text.toStdString();
    EXPECT_TRUE(text.contains("SECONDA SPA")) << text.toStdString();
    // All the list's cards, in list order, one job each.
    view->m_stampate.clear();
    // One answer is armed for three cards: the printer is asked for once and then serves the whole
    // run.
    toPdf();
    view->OnStampaSchede();
    EXPECT_EQ(view->m_stampate, QStringList({"1:1", "2:1", "3:1"}));
    // The jobs all write to the same file, so after the run it holds the last card, that of
    // partner 3.
    EXPECT_TRUE(pdfText(pdf).contains("TERZA SNC"));
}

} // namespace
