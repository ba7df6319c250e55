// The partner editor over a private database: the checks before a save, the insert of a
// partner with its primary site and pages in one transaction, the modify, and the processes.
#include "controls/CCodiceFiscale.h"
#include "controls/CExtComboBox.h"
#include "partners/editor/CDlgAzienda.h"
#include "partners/editor/CDlgAziendaSede.h"
#include "partners/editor/CProcessInserisciAzienda.h"
#include "partners/editor/CProcessModificaAzienda.h"
#include "partners/partners/CChildAziendaCardPane.h"
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildAziendaTipo.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgSelezioneAzienda.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// SetUp adds the lookup rows the forms need: postal zone 1, two partner types and payment formula
// 600. No partner is added, so a test that counts partners starts from zero.
class PartnerEditor : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (1, 'GROSSISTA')");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (2, 'DETTAGLIANTE')");
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (600, 'A VISTA')");
    }

    // A new-partner form, shown, with name, tax fields and a complete site.
    std::unique_ptr<CDlgAziendaSede> nuovo(int relation, const QString& name,
                                           const QString& vat = "01234567897",
                                           const QString& cf = QString()) {
        // The relation goes in before the form is shown, since the caption and the two ticks
        // follow it. The default VAT number passes its check, and one filled tax field is enough
        // to avoid the question about both being empty. The returned form can therefore be saved
        // as it is, and a test spoils or changes just what it is about.
        auto form = std::make_unique<CDlgAziendaSede>(nullptr, &db());
        form->SetClienteFornitore(relation);
        form->show();
        form->m_editRagioneSociale->setText(name);
        form->m_editPartitaIva->setText(vat);
        form->m_editCodiceFiscale->setText(cf);
        // The zone is set by its id and then loaded. The street is typed after that, so that
        // nothing the load puts in the fields can replace it.
        form->GetChildIndirizzo()->SetZonaPostaleId(1);
        form->GetChildIndirizzo()->Load();
        form->GetChildIndirizzo()->m_editVia->setText("VIA ROMA 1");
        return form;
    }
    // Writes the row directly, past the editor's checks, with relation 1 and no site. Empty tax
    // fields are stored as NULL. The values are bound as parameters, so names and codes with an
    // apostrophe need no escaping.
    void partner(int id, const QString& name, const QString& vat, const QString& cf = QString()) {
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, F_TIPO_RAPPORTO) "
            "VALUES (?, ?, ?, ?, 1)",
            {id, name, vat.isEmpty() ? QVariant() : QVariant(vat), cf.isEmpty() ? QVariant() : QVariant(cf)});
    }
    long partners() { return count("SELECT COUNT(*) FROM AZIENDA"); }
};

// Each case leads to one message, ends in a refusal and must leave the form open with the focus on
// the field concerned. The last part shows the opposite: a Yes that lets the save through, and a
// modify that asks nothing.
TEST_F(PartnerEditor, ChecksRefuseWithTheirReasonAndFocus) {
    // The apostrophes in the name and the fiscal code are deliberate: the duplicate search has to
    // find this partner by a code containing one and quote its name whole.
    partner(50, "L'ALTRO SRL", "12345678903", "AB'CD");
    const QString vuoti =
        "Sia la PARTITA IVA che il CODICE FISCALE non sono stati specificati\nContinuare comunque "
        "con l'operazione?";
    // The text for the short number comes from CCodiceFiscale itself, so that case tests that the
    // question is asked and not how it is worded. AB'CD is no well-formed fiscal code; with its
    // check off, the first thing left to ask about is the duplicate.
    const struct {
        const char* name;
        const char* vat;
        const char* cf;
        bool checkVat;
        bool checkCf;
        QList<int> answers; // to the questions asked, in order; the last answer is No
        QStringList asked;
        const char* focus; // the field holding the focus afterwards
    } cases[] = {
        {"",
         "01234567897",
         "",
         true,
         true,
         {},
         {"ATTENZIONE!\n\nInserire la ragione sociale per il soggetto."},
         "name"},
        {"ACME", "", "", true, true, {IDNO}, {vuoti}, "vat"},
        {"ACME", "123", "", true, true, {IDNO}, {CCodiceFiscale::DomandaPartitaIVA("123")}, "vat"},
        // The check off: no question on the value, the duplicate search still runs.
        {"ACME",
         "12345678903",
         "",
         false,
         true,
         {IDNO},
         {"Il soggetto 50 - L'ALTRO SRL ha già associata questa PARTITA IVA!\nContinuare comunque "
          "l'operazione?"},
         "vat"},
        {"ACME",
         "",
         "AB'CD",
         true,
         false,
         {IDNO},
         {"Il soggetto 50 - L'ALTRO SRL ha già associato questo CODICE FISCALE!\nContinuare comunque "
          "l'operazione?"},
         "cf"},
    };
    // Each case opens its own form, which is destroyed at the end of the pass, so nothing typed in
    // one case reaches the next.
    for (const auto& c : cases) {
        auto form = nuovo(1, c.name, c.vat, c.cf);
        form->m_ckControllaPartitaIva->setChecked(c.checkVat);
        form->m_ckControllaCodiceFiscale->setChecked(c.checkCf);
        m_boxes.Clear();
        for (int answer : c.answers)
            m_boxes.Answer(answer);
        click(form.get(), IDOK);
        // The whole list of texts is compared at once, which covers number, order and wording of
        // the questions together.
        QStringList asked;
        for (const auto& request : m_boxes.Requests())
            asked << request.text;
        EXPECT_EQ(asked, c.asked) << c.name << c.vat << c.cf;
        EXPECT_TRUE(form->isVisible());
        // The case names the field by a short word; one that is neither "name" nor "vat" stands
        // for the fiscal code.
        QWidget* focus = QString(c.focus) == "name"  ? static_cast<QWidget*>(form->m_editRagioneSociale)
                         : QString(c.focus) == "vat" ? static_cast<QWidget*>(form->m_editPartitaIva)
                                                     : static_cast<QWidget*>(form->m_editCodiceFiscale);
        EXPECT_EQ(form->focusWidget(), focus) << c.focus;
        // The one partner is number 50, inserted above: none of the refused forms added a row.
        EXPECT_EQ(partners(), 1);
    }

    // Yes to the empty tax fields stores the partner; its own fiscal code is no duplicate of
    // itself when it is modified.
    auto form = nuovo(1, "SENZA DATI", "", "");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(form.get(), IDOK);
    EXPECT_EQ(form->result(), IDOK);
    ASSERT_GT(form->GetId(), 0);
    // The code is written by SQL because the form would question it. The VAT number stays empty,
    // but with this code present the two fields are no longer both empty.
    sql(QString("UPDATE AZIENDA SET CODICEFISCALE = 'ZZ' WHERE ID = %1").arg(form->GetId()));
    CDlgAzienda modify(nullptr, &db());
    // Operation and id are set before the form is shown, so that it opens on the existing partner.
    modify.SetOperation(eOperationModify);
    modify.SetId(int(form->GetId()));
    modify.show();
    // With the check off, ZZ goes straight to the duplicate search. The one row that has it is the
    // partner being modified, so a search that did not leave out its own id would ask a question
    // here.
    modify.m_ckControllaCodiceFiscale->setChecked(false);
    m_boxes.Clear();
    click(&modify, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(modify.result(), IDOK);
}

// The partner's own data is valid in each form, so the first message to appear has to come from
// the site checks.
TEST_F(PartnerEditor, SiteChecksComeAfterThePartners) {
    const struct {
        const char* what;
        // Each case removes one thing from a form that would otherwise be saved.
        std::function<void(CDlgAziendaSede&)> spoil;
        const char* message;
    } cases[] = {
        {"zone", [](CDlgAziendaSede& f) { f.GetChildIndirizzo()->SetZonaPostaleId(-1); },
         "ATTENZIONE!\n\nSpecificare la zona postale / comune per la sede del soggetto."},
        {"street", [](CDlgAziendaSede& f) { f.GetChildIndirizzo()->m_editVia->clear(); },
         "ATTENZIONE!\n\nSpecificare la via per la sede del soggetto."},
    };
    for (const auto& c : cases) {
        auto form = nuovo(1, "ACME");
        c.spoil(*form);
        m_boxes.Clear();
        click(form.get(), IDOK);
        EXPECT_EQ(m_boxes.LastText(), QString(c.message)) << c.what;
        EXPECT_TRUE(form->isVisible());
    }
    // No site type at all: the form opens with none and refuses.
    sql("DELETE FROM TIPO_SEDE");
    // This form is built after the site types were deleted, so its list is empty and the chosen
    // type is -1.
    auto form = nuovo(1, "ACME");
    EXPECT_EQ(form->GetTipoSede(), -1);
    m_boxes.Clear();
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSpecificare il tipo di sede per il soggetto."));
    EXPECT_EQ(form->focusWidget(), form->m_comboTipoSede);
    // Closes the combo's list in case the refusal left it open; on a list already closed this has
    // no effect.
    form->m_comboTipoSede->hidePopup();
    EXPECT_EQ(partners(), 0);
}

// Goes through the four relations and checks the tables a new partner reaches: its own row, the
// primary site, the types, the discount and the payment columns.
TEST_F(PartnerEditor, InsertStoresPartnerSiteAndPagesByRelation) {
    const char* captions[] = {"Inserisci soggetto", "Inserisci cliente", "Inserisci fornitore",
                              "Inserisci cliente/fornitore"};
    // The relation also serves as the index into the captions. Bit 1 is the customer and bit 2 the
    // supplier: 2 gives just the supplier tick, 3 gives both, 0 gives none.
    for (int relation = 0; relation <= 3; ++relation) {
        // The VAT number is left empty on purpose. The same number on each pass would be a
        // duplicate from the second one on, while an empty one costs a single question, answered
        // with Yes below.
        auto form = nuovo(relation, QString("PARTNER %1").arg(relation), "");
        EXPECT_EQ(form->windowTitle(), QString(captions[relation]));
        EXPECT_EQ(form->m_ckCliente->isChecked(), (relation & 1) != 0);
        EXPECT_EQ(form->m_ckFornitore->isChecked(), (relation & 2) != 0);
        form->m_editCodEstSede->setText("EST");
        form->m_editRaggiungibilita->setPlainText("DOPO IL PONTE");
        form->m_editNote->setPlainText("NOTA");
        CDorvoListCtrl* tipi = form->GetPaginaTipo()->m_list;
        ASSERT_EQ(tipi->GetItemCount(), 2);
        // Row 0 is ticked without assuming which type it is; the check after the save starts from
        // the text shown there.
        tipi->SetCheck(0, 1);
        // The formula is looked for by its id in the item data and not by position, so the test
        // does not depend on the order of the list.
        CExtComboBox* formula = form->GetPaginaPagamento()->m_comboFormula;
        for (int i = 0; i < formula->GetCount(); ++i)
            if (long(int(formula->GetItemData(i))) == 600) {
                formula->setCurrentIndex(i);
                // Qt sends activated when a user picks an entry, not when the index is set from
                // code, so the signal is sent by hand to let the page react as it would to a real
                // choice.
                emit formula->activated(i);
            }
        m_boxes.Clear();
        m_boxes.Answer(IDYES); // both tax fields empty
        click(form.get(), IDOK);
        ASSERT_EQ(form->result(), IDOK) << m_boxes.LastText().toStdString();
        const long id = form->GetId();
        // For relation 2 the expected row is PARTNER 2|2|A|NOTA|1|<null>|<null>. No subsector and
        // no legal form were picked, and both must be stored as NULL and not as 0.
        EXPECT_EQ(
            rows(QString("SELECT RAGIONESOCIALE, F_TIPO_RAPPORTO, F_TIPO, NOTE, F_CONTROLLA_PARTITA_IVA, "
                         "IDSOTTOSETTORE, IDFORMAGIURIDICA FROM AZIENDA WHERE ID = %1")
                     .arg(id)),
            QStringList(QString("PARTNER %1|%1|A|NOTA|1|<null>|<null>").arg(relation)));
        // The site belongs to the new partner and is stored as primary but not as the shipping
        // one.
        EXPECT_EQ(rows(QString("SELECT VIA, IDZONAPOSTALE, IDTIPOSEDE, RAGGIUNGIBILITA, CODEST, F_PRIMARIA, "
                               "F_SPEDIZIONE FROM SEDE WHERE IDAZIENDA = %1")
                           .arg(id)),
                  QStringList("VIA ROMA 1|1|1|DOPO IL PONTE|EST|1|0"));
        // The expected id is looked up from the text in row 0. If the list shows DETTAGLIANTE
        // first the id is 2, if GROSSISTA it is 1.
        EXPECT_EQ(rows(QString("SELECT ID_TIPO_AZIENDA FROM AZIENDA_TIPO WHERE ID_AZIENDA = %1").arg(id)),
                  QStringList(text(QString("SELECT ID FROM TIPO_AZIENDA WHERE DESCRIZIONE = '%1'")
                                       .arg(tipi->GetItemText(0, 0)))));
        // Nothing was entered on the discount page, yet a new partner gets its row there.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM AZIENDA_SCONTO WHERE ID_AZIENDA = %1").arg(id)), 1);
        EXPECT_EQ(
            rows(QString("SELECT ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA FROM AZIENDA WHERE ID = %1").arg(id)),
            QStringList("600|<null>"));
    }
}

// The partner, its site and its pages are one transaction, so an error raised while the types are
// written must also undo the rows of the other tables.
TEST_F(PartnerEditor, APageThatFailsLeavesNothingAndKeepsWhatWasTyped) {
    sql("CREATE EXCEPTION E_TIPO_RIFIUTATO 'tipo rifiutato'");
    sql("CREATE TRIGGER AZIENDA_TIPO_NO FOR AZIENDA_TIPO BEFORE INSERT AS BEGIN EXCEPTION E_TIPO_RIFIUTATO; "
        "END");
    auto form = nuovo(1, "ACME");
    // Without a ticked type there would be no insert into AZIENDA_TIPO, the trigger would not fire
    // and the save would succeed.
    form->GetPaginaTipo()->m_list->SetCheck(1, 1);
    m_boxes.Clear();
    click(form.get(), IDOK);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("tipo rifiutato")) << m_boxes.LastText().toStdString();
    // The three counts together with the closed transaction show that the rollback reached each
    // table and was completed.
    EXPECT_EQ(partners(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEDE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA_SCONTO"), 0);
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(form->m_editRagioneSociale->text(), QString("ACME"));
    EXPECT_EQ(form->GetChildIndirizzo()->m_editVia->text(), QString("VIA ROMA 1"));
    // Without the refusal the same form stores.
    sql("DROP TRIGGER AZIENDA_TIPO_NO");
    // The same form is confirmed again without retyping. Nothing left over from the failed attempt
    // may get in the way, and exactly one partner must result.
    click(form.get(), IDOK);
    EXPECT_EQ(form->result(), IDOK);
    EXPECT_EQ(partners(), 1);
}

TEST_F(PartnerEditor, ModifyKeepsKeysRewritesAndStopsOnAPartnerGone) {
    // Two subsectors of one name in two sectors, two legal forms.
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'COMMERCIO')");
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (2, 'INDUSTRIA')");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (1, 'ALIMENTARE', 1)");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (2, 'ALIMENTARE', 2)");
    sql("INSERT INTO FORMA_GIURIDICA (ID, NOME) VALUES ('1', 'SRL')");
    sql("INSERT INTO FORMA_GIURIDICA (ID, NOME) VALUES ('2', 'SPA')");
    // Partner 10 gets subsector 1 and partner 11 subsector 2, through id - 9. As both subsectors
    // have the same name, the sector shown in the form is what tells whether the right key was
    // followed.
    for (int id : {10, 11}) {
        partner(id, QString("P%1").arg(id), "");
        sql(QString("UPDATE AZIENDA SET IDSOTTOSETTORE = %1, IDFORMAGIURIDICA = 2 WHERE ID = %2")
                .arg(id - 9)
                .arg(id));
    }
    for (int id : {10, 11}) {
        CDlgAzienda form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(id);
        form.show();
        // The caption follows the relation the caller gave (none here).
        EXPECT_EQ(form.windowTitle(), QString("Modifica soggetto"));
        EXPECT_EQ(form.m_editSettore->text(), QString(id == 10 ? "COMMERCIO" : "INDUSTRIA"));
        EXPECT_EQ(form.m_editFormaGiuridica->text(), QString("SPA"));
        EXPECT_TRUE(form.m_editEAC->text().isEmpty());
        form.m_editRagioneSociale->setText(QString("NUOVO %1").arg(id));
        // The partners were inserted with relation 1, so adding the supplier tick must store 3.
        form.m_ckFornitore->click();
        m_boxes.Clear();
        // Neither partner has a tax field filled, so each save asks about that once and needs a
        // Yes.
        m_boxes.Answer(IDYES);
        click(&form, IDOK);
        ASSERT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
        // For partner 11 this is NUOVO 11|2|2|3: subsector and legal form keep their keys although
        // the form shows them as text.
        EXPECT_EQ(
            rows(QString("SELECT RAGIONESOCIALE, IDSOTTOSETTORE, IDFORMAGIURIDICA, F_TIPO_RAPPORTO FROM "
                         "AZIENDA WHERE ID = %1")
                     .arg(id)),
            QStringList(QString("NUOVO %1|%2|2|3").arg(id).arg(id - 9)));
    }
    // The legal form cleared: no key.
    {
        CDlgAzienda form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(10);
        form.show();
        // Removing the legal form must store NULL; the key loaded with the partner may not survive
        // in the form.
        form.m_btnFormaGiuridicaDel->click();
        m_boxes.Answer(IDYES);
        click(&form, IDOK);
        EXPECT_EQ(text("SELECT IDFORMAGIURIDICA FROM AZIENDA WHERE ID = 10"), QString("<null>"));
    }
    // Deleted while the form was open: told, nothing saved, the form stays.
    CDlgAzienda form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(11);
    form.show();
    // A ticked type gives the save something to write besides the partner's row. The count below
    // then proves that the pages are not stored for a partner that is gone.
    form.GetPaginaTipo()->m_list->SetCheck(0, 1);
    sql("DELETE FROM AZIENDA WHERE ID = 11");
    m_boxes.Clear();
    // The question about the empty tax fields still comes first, because the missing row shows up
    // after the checks; the Yes lets the save get that far.
    m_boxes.Answer(IDYES);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), CChildAziendaCardPane::SoggettoNonPresente());
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA_TIPO WHERE ID_AZIENDA = 11"), 0);
    EXPECT_FALSE(db().IsInTransaction());
}

// The partner editor as the program offers it: the insert process on the test's database.
class CProcessHost : public CPartnerEditorHost {
public:
    // The object makes itself the program's editor host for as long as it lives. Its destructor
    // installs none and does not bring back an earlier one, so two of these should not overlap.
    // The database is borrowed and must outlive it.
    explicit CProcessHost(CDatabase* db) : m_db(db) { Install(this); }
    ~CProcessHost() override { Install(nullptr); }
    // Builds a process for each call and gives the new partner's id, or -1 when the form was
    // cancelled or the relation was refused.
    long InsertAzienda(QWidget* asking, int relation) override {
        CProcessInserisciAzienda process(asking, m_db);
        process.SetClienteFornitore(relation);
        return process.Run() ? process.GetIdAzienda() : -1;
    }
    bool ModificaAzienda(QWidget* asking, long id) override {
        CProcessModificaAzienda process(asking, m_db);
        process.SetIdAzienda(int(id));
        return process.Run();
    }
    CDatabase* m_db;
};

TEST_F(PartnerEditor, ProcessesRunTheFormsAndAnswerTheNewPartner) {
    // A relation outside 0-3: false at once, no form.
    CProcessInserisciAzienda wrong(nullptr, &db());
    wrong.SetClienteFornitore(5);
    bool shown = false;
    // The handler waits for the first insert form to appear. The wrong relation opens none, so it
    // stays pending and cancels the form of the next process instead.
    whenShown<CDlgAziendaSede>([&shown](CDlgAziendaSede* form) {
        shown = true;
        form->reject();
    });
    EXPECT_FALSE(wrong.Run());
    // Lets queued events run, so that a form about to appear would have been noticed before the
    // flag is read.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(wrong.GetIdAzienda(), -1);
    // Cancelled: false, no partner.
    CProcessInserisciAzienda insert(nullptr, &db());
    insert.SetClienteFornitore(2);
    EXPECT_FALSE(insert.Run()); // the pending handler above cancels this form
    EXPECT_TRUE(shown);
    EXPECT_EQ(partners(), 0);
    // Confirmed: the new partner's id.
    whenShown<CDlgAziendaSede>([this](CDlgAziendaSede* form) {
        // The process runs its form to the end inside Run, so filling and confirming have to
        // happen in this handler, registered beforehand. The zone's id alone is enough for the
        // save; no load is needed here.
        form->m_editRagioneSociale->setText("FORNITORE NUOVO");
        form->m_editPartitaIva->setText("01234567897");
        form->GetChildIndirizzo()->SetZonaPostaleId(1);
        form->GetChildIndirizzo()->m_editVia->setText("VIA ROMA 2");
        click(form, IDOK);
    });
    // The same process object runs again after having been cancelled. An ASSERT, because the rest
    // of the test works with the id it produced.
    ASSERT_TRUE(insert.Run());
    EXPECT_EQ(text(QString("SELECT F_TIPO_RAPPORTO FROM AZIENDA WHERE ID = %1").arg(insert.GetIdAzienda())),
              "2");
    // Modify: true when confirmed.
    CProcessModificaAzienda modify(nullptr, &db());
    modify.SetIdAzienda(int(insert.GetIdAzienda()));
    // The partner keeps its VAT number, which is valid and its own, so confirming raises no
    // question and no answer is queued.
    whenShown<CDlgAzienda>([](CDlgAzienda* form) {
        form->m_editAttivita->setText("INGROSSO");
        click(form, IDOK);
    });
    EXPECT_TRUE(modify.Run());
    EXPECT_EQ(text(QString("SELECT ATTIVITASPECIFICA FROM AZIENDA WHERE ID = %1").arg(insert.GetIdAzienda())),
              "INGROSSO");

    // The selection dialog's "Nuovo" goes through the editor and answers the new partner.
    CProcessHost host(&db());
    // From here the dialog can reach the editor through the host declared just above, which is
    // destroyed after the dialog.
    CDlgSelezioneAzienda select(nullptr, &db());
    select.SetClienteFornitore(1);
    select.show();
    whenShown<CDlgAziendaSede>([this](CDlgAziendaSede* form) {
        form->m_editRagioneSociale->setText("DAL SELETTORE");
        // A number different from the first partner's: the same one would bring up the duplicate
        // question and the save would not go straight through.
        form->m_editPartitaIva->setText("12345678903");
        form->GetChildIndirizzo()->SetZonaPostaleId(1);
        form->GetChildIndirizzo()->m_editVia->setText("VIA ROMA 3");
        click(form, IDOK);
    });
    click(&select, 5924);
    // count returns the first value of the query as a number, which serves here to fetch the id of
    // the partner just created.
    const long nuovo = count("SELECT ID FROM AZIENDA WHERE RAGIONESOCIALE = 'DAL SELETTORE'");
    ASSERT_GT(nuovo, 0);
    EXPECT_EQ(select.GetId(), nuovo);
    // The relation given to the dialog travels through the host and the process into the stored
    // row.
    EXPECT_EQ(text(QString("SELECT F_TIPO_RAPPORTO FROM AZIENDA WHERE ID = %1").arg(nuovo)), "1");
}

// The tax checks' captions show whole in the customer's form and in the selection's card, both
// fitted to a 1,024 x 768 screen.
TEST_F(PartnerEditor, TheTaxChecksShowTheirWholeCaptions) {
    auto form = nuovo(1, "CLIENTE");
    CDlgSelezioneAzienda select(nullptr, &db());
    select.SetClienteFornitore(1);
    select.show();
    QApplication::processEvents();
    ASSERT_TRUE(select.GetChildInfo());
    // The card is shown explicitly and the events are processed once more, because the widths mean
    // something after the layouts have been applied.
    select.GetChildInfo()->show();
    QApplication::processEvents();
    // The size hint is the width a check box needs for its whole caption, so a narrower box would
    // cut the text. The failure message names the window and its width to tell the two places
    // apart.
    for (QCheckBox* box :
         {form->m_ckControllaPartitaIva, form->m_ckControllaCodiceFiscale,
          select.GetChildInfo()->m_ckControllaPartitaIva, select.GetChildInfo()->m_ckControllaCodiceFiscale})
        EXPECT_GE(box->width(), box->sizeHint().width())
            << box->text().toStdString() << " in " << box->window()->metaObject()->className() << " "
            << box->window()->width();
}

} // namespace
