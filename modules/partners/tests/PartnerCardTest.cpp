// The partner card's general and additional panes over a private database: the edit cycle,
// the checks before a save and the save itself.
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/tables/CDlgSettoreSottosettore.h"

#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Valid identifiers: a VAT number and a personal fiscal code.
const char* const kPIva = "01234560017";
// The last letter is the check character. The cases that need a malformed code replace this U with
// an X, which keeps the length right and makes just that character wrong.
const char* const kCodFis = "RSSMRA80A01H501U";

// Two partners are prepared. Partner 7 is the one the tests edit; its tax fields start empty.
// Partner 8 already holds kPIva and kCodFis, so typing either value on partner 7 makes a
// duplicate.
class PartnerCard : public TableFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Both settings files point into the temporary folder before a pane is built, so that what
        // goes through CRegistry stays apart from the files of whoever runs the tests. TearDown
        // sets both paths back to empty.
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
        db().ExecuteSQL("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'COMMERCIO')");
        db().ExecuteSQL("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (11, 'ALIMENTARI', 1)");
        // Two subsectors of one name under two sectors: the id tells which was picked.
        db().ExecuteSQL("INSERT INTO SETTORE (ID, NOME) VALUES (2, 'INDUSTRIA')");
        db().ExecuteSQL("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (21, 'ALIMENTARI', 2)");
        // Relation 3 and subsector 11, which leads to sector 1, feed the general pane; INFO1,
        // INFOSINO2 and CODEST are there for the additional pane's test.
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, F_TIPO_RAPPORTO, "
            "IDSOTTOSETTORE, F_CONTROLLA_PARTITA_IVA, F_CONTROLLA_CODICE_FISCALE, INFO1, INFOSINO2, CODEST) "
            "VALUES (7, 'BIANCHI SRL', '', '', 3, 11, 1, 1, 'uno', 1, 'EXT7')");
        db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES (8, "
                        "'ROSSI SPA', ?, ?)",
                        {kPIva, kCodFis});
    }
    // The configuration hangs on the application singleton and outlives a single test, and one
    // test below loads its own labels into it. It is therefore initialized again after each test.
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
        CRegistry::SetFiles({}, {});
    }

    QString text(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Joins the columns that a save of the general pane can change. In SQL a NULL operand makes
    // the whole concatenation NULL, hence the COALESCE around the columns that may be empty. A
    // NULL subsector comes out as 0, so a test that must tell the two apart needs a query of its
    // own.
    QString row7() {
        return text(
            "SELECT RAGIONESOCIALE || '|' || COALESCE(PARTITAIVA, '') || '|' || COALESCE(CODICEFISCALE, '') "
            "|| "
            "'|' || F_TIPO_RAPPORTO || '|' || COALESCE(IDSOTTOSETTORE, 0) || '|' || INIZIALE FROM AZIENDA "
            "WHERE ID = 7");
    }
    // Partner and updating are set before Create, because the tests read the loaded fields right
    // after this call without calling Load. The host owns the pane and destroys it with itself,
    // unless a test deletes it earlier.
    template <class TPane> TPane* pane(long id, bool update = true) {
        auto* p = new TPane(&m_host, &db());
        p->SetIdAzienda(id);
        p->EnableUpdate(update);
        p->Create(0, &m_host);
        m_host.layout()->addWidget(p);
        // A widget counts as visible in Qt only when its ancestors are shown too, so without this
        // the isVisible checks on the buttons would fail.
        m_host.show();
        return p;
    }

    // The layout is a child of the host but also a member of the fixture. Declared after the host,
    // it is destroyed first and detaches itself; otherwise the host's destructor would try to
    // delete an object that was not allocated on its own.
    QWidget m_host{nullptr};
    QVBoxLayout m_hostLayout{&m_host};
    // Records each message box and replies with the answers queued beforehand. A box that comes up
    // with nothing queued is recorded too, which is how the plain notices are tested.
    CMessageBoxResponder m_boxes;

private:
    QTemporaryDir m_dir;
};

TEST_F(PartnerCard, TheGeneralPaneLoadsViewsAndEditsInPlace) {
    auto* p = pane<CChildAziendaInfo>(7);
    EXPECT_EQ(p->m_editRagioneSociale->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(p->m_editCodice->text(), QString("7"));
    EXPECT_EQ(p->m_editSettore->text(), QString("COMMERCIO"));
    EXPECT_EQ(p->m_editSottosettore->text(), QString("ALIMENTARI"));
    // Relation 3: both ticks.
    EXPECT_TRUE(p->m_ckCliente->isChecked());
    EXPECT_TRUE(p->m_ckFornitore->isChecked());
    // The customer tick counts 1 and the supplier tick 2, so both together give 3.
    EXPECT_EQ(p->GetClienteFornitore(), 3);
    // Viewing: read-only, "Modifica" shown, "Annulla" disabled.
    EXPECT_TRUE(p->m_editRagioneSociale->isReadOnly());
    EXPECT_FALSE(p->m_ckCliente->isEnabled());
    EXPECT_TRUE(p->m_btnModifica->isVisible());
    EXPECT_TRUE(p->m_btnModifica->isEnabled());
    EXPECT_TRUE(p->m_btnAnnulla->isVisible());
    EXPECT_FALSE(p->m_btnAnnulla->isEnabled());

    // One button serves both steps: this click opens editing and turns the caption into "Salva",
    // and the next click on it is the save.
    p->m_btnModifica->click();
    EXPECT_TRUE(p->IsEditing());
    EXPECT_EQ(p->m_btnModifica->text(), QString("Salva"));
    EXPECT_TRUE(p->m_btnAnnulla->isEnabled());
    EXPECT_FALSE(p->m_editRagioneSociale->isReadOnly());
    // The code is the row's key, and sector and subsector are chosen through a button, so these
    // three take no typing even while the pane is editing.
    for (QLineEdit* kept : {p->m_editCodice, p->m_editSettore, p->m_editSottosettore})
        EXPECT_TRUE(kept->isReadOnly());
    // During editing the background tells a field that can be typed in from one that cannot.
    EXPECT_EQ(p->m_editPartitaIva->palette().color(QPalette::Base), QColor(193, 253, 157));
    EXPECT_EQ(p->m_editSettore->palette().color(QPalette::Base), QColor(230, 247, 179));

    // "Annulla" forgets what was typed.
    p->m_editRagioneSociale->setText("ALTRO");
    p->m_btnAnnulla->click();
    EXPECT_FALSE(p->IsEditing());
    EXPECT_EQ(p->m_editRagioneSociale->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(p->m_btnModifica->text(), QString("Modifica"));
    EXPECT_TRUE(p->m_editRagioneSociale->isReadOnly());

    // A pane the main program creates by name gets partner and updating as properties.
    auto* named = new CChildAziendaInfo(&m_host, &db());
    // The values travel as untyped pointers, so each variable must have exactly the type read on
    // the other side: long for the partner, bool for updating. The compiler cannot catch a
    // mismatch here.
    long id = 8;
    bool update = true;
    named->SetVirtualProperty("idAzienda", &id);
    named->SetVirtualProperty("enableUpdate", &update);
    named->Create(0, &m_host);
    EXPECT_EQ(named->m_editRagioneSociale->text(), QString("ROSSI SPA"));
    // isHidden looks at the button's own state, whereas isVisible would also depend on the pane
    // around it being shown. This pane is not put in the layout or shown by the test.
    EXPECT_FALSE(named->m_btnModifica->isHidden());

    // Without updating enabled there are no buttons.
    auto* locked = pane<CChildAziendaInfo>(7, false);
    EXPECT_TRUE(locked->m_btnModifica->isHidden());
    // Enabled later, they come with the next load.
    locked->EnableUpdate(true);
    locked->Load();
    EXPECT_FALSE(locked->m_btnModifica->isHidden());
    EXPECT_FALSE(locked->m_btnAnnulla->isEnabled());
    EXPECT_EQ(m_boxes.Count(), 0);
}

// Each case types its values on a new pane of partner 7 and tries to save. A refusal ends the
// checks, so the recorded questions also give their order: the name, the VAT number and its
// duplicate, then the fiscal code and its duplicate.
TEST_F(PartnerCard, TheGeneralChecksAskInOrderAndKeepEditing) {
    // The focus is compared just for refused saves, so the 0 in the saved cases is a filler. Among
    // the numbers, 01234560010 has eleven digits but a wrong last one: for these first ten the
    // check digit is 7, as in kPIva. It is saved without a question because its check is off and
    // no other partner has it.
    struct Case {
        const char* name;
        const char* piva;
        const char* codfis;
        int checkPIva;
        QList<int> answers;    // one per question, in order
        QStringList questions; // what was asked (prefix)
        bool saved;
        int focus; // control with the focus after a refusal
    } cases[] = {
        {"", kPIva, "", 1, {}, {"ATTENZIONE!\n\nInserire la ragione sociale per il soggetto."}, false, 6349},
        {"NUOVA",
         "",
         "",
         1,
         {IDNO},
         {"Sia la PARTITA IVA che il CODICE FISCALE non sono stati specificati"},
         false,
         6359},
        {"NUOVA",
         "",
         "",
         1,
         {IDYES},
         {"Sia la PARTITA IVA che il CODICE FISCALE non sono stati specificati"},
         true,
         0},
        {"NUOVA",
         "0123456001",
         "",
         1,
         {IDNO},
         {"La PARTITA IVA inserita sembra non essere valida: deve essere di 11 cifre, ne ha 10!\nContinuare"},
         false,
         6359},
        // Check off: no question about the number, the duplicate search still runs.
        {"NUOVA",
         kPIva,
         "",
         0,
         {IDNO},
         {"Il soggetto 8 - ROSSI SPA ha già associata questa PARTITA IVA!\nContinuare comunque "
          "l'operazione?"},
         false,
         6359},
        {"NUOVA", "01234560010", "", 0, {}, {}, true, 0},
        {"NUOVA",
         kPIva,
         kCodFis,
         1,
         {IDYES, IDNO},
         {"Il soggetto 8 - ROSSI SPA ha già associata questa PARTITA IVA!",
          "Il soggetto 8 - ROSSI SPA ha già associato questo CODICE FISCALE!"},
         false,
         6353},
        {"NUOVA",
         "",
         "RSSMRA80A01H501X",
         1,
         {IDNO},
         {"Il CODICE FISCALE inserito sembra non essere valido: il carattere di controllo e' errato"},
         false,
         6353},
        {"NUOVA",
         "",
         "RSSMRA80A01H501X",
         1,
         {IDYES},
         {"Il CODICE FISCALE inserito sembra non essere valido"},
         true,
         0},
        {"NUOVA", "12345670017", "", 1, {}, {}, true, 0},
    };
    for (const Case& c : cases) {
        // An earlier case may have saved its name and numbers, so the row goes back to a known
        // state before the new pane loads it.
        db().ExecuteSQL(
            "UPDATE AZIENDA SET RAGIONESOCIALE = 'BIANCHI SRL', PARTITAIVA = NULL, CODICEFISCALE = NULL "
            "WHERE ID = 7");
        auto* p = pane<CChildAziendaInfo>(7);
        p->m_btnModifica->click();
        p->m_editRagioneSociale->setText(c.name);
        p->m_editPartitaIva->setText(c.piva);
        p->m_editCodiceFiscale->setText(c.codfis);
        // The tick is set in each case, on or off, so that the outcome does not depend on what the
        // row was loaded with.
        p->m_ckControllaPartitaIva->setChecked(c.checkPIva != 0);
        // Clearing restarts the count for this case. The answers must be queued before the click,
        // because the boxes open and are answered while the click is still running.
        m_boxes.Clear();
        for (int a : c.answers)
            m_boxes.Answer(a);
        p->m_btnModifica->click();
        const std::string what = std::string(c.name) + "/" + c.piva + "/" + c.codfis;
        // An ASSERT, since the loop below indexes the requests by the expected count and would run
        // past the end if fewer boxes had come up.
        ASSERT_EQ(m_boxes.Count(), c.questions.size()) << what << ": " << m_boxes.LastText().toStdString();
        for (int i = 0; i < c.questions.size(); ++i)
            EXPECT_TRUE(m_boxes.Requests().at(i).text.startsWith(c.questions.at(i)))
                << what << ": " << m_boxes.Requests().at(i).text.toStdString();
        EXPECT_EQ(!p->IsEditing(), c.saved) << what;
        // After a refusal the row must still have the name written at the top of the loop, which
        // shows that the checks come before the first write.
        EXPECT_EQ(text("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = 7"),
                  QString(c.saved ? "NUOVA" : "BIANCHI SRL"))
            << what;
        if (!c.saved) {
            // Asking the pane for its focus widget works even when the window is not the active
            // one, so the check does not depend on the desktop.
            EXPECT_EQ(CDialogItem::GetID(p->focusWidget()), c.focus) << what;
            EXPECT_EQ(p->m_editRagioneSociale->text(), QString(c.name)) << "what was typed stays";
        }
        // The host would keep the pane until the end of the test; deleting it here leaves the host
        // empty for the next case.
        delete p;
    }
}

// Runs two saves through the same pane: one that changes name, number, relation and subsector, and
// one that removes the subsector and sets the relation again.
TEST_F(PartnerCard, SavingWritesTheRowAndAnnouncesIt) {
    auto* p = pane<CChildAziendaInfo>(7);
    QSignalSpy announced(p, &CChildAziendaInfo::AggiornaScheda);
    p->m_btnModifica->click();
    // A rename moves the initial; both relation ticks cleared store 0.
    p->m_editRagioneSociale->setText("ZETA SNC");
    // This number passes the check and belongs to no other partner, so the save below is expected
    // to ask nothing.
    p->m_editPartitaIva->setText("12345670017");
    // A click on a disabled button does nothing in Qt, so the ticks can be changed this way just
    // because editing was opened first.
    p->m_ckCliente->click();
    p->m_ckFornitore->click();
    EXPECT_EQ(p->GetClienteFornitore(), 0);
    // The subsector picked in the combined window: the one of the second sector.
    whenShown<CDlgSettoreSottosettore>([](CDlgSettoreSottosettore* dlg) {
        // The handler is registered before the click that opens the window. That click returns
        // after the window has closed, so the picks have to be made from in here.
        CDorvoListCtrl& sectors = dlg->m_ListSettore;
        sectors.SelectItem(1, true); // INDUSTRIA
        // The sector list's handler is run by hand after the selection, so that the second list
        // holds the subsectors of INDUSTRIA. Its row 0 is then subsector 21.
        dlg->OnClickSSsListaS();
        static_cast<CDorvoListCtrl*>(CDialogItem::Find(dlg, CDorvoListDialogCore::IDC_LIST))
            ->SelectItem(0, true);
        qobject_cast<QPushButton*>(CDialogItem::Find(dlg, IDOK))->click();
    });
    p->m_btnSottosettoreSel->click();
    EXPECT_EQ(p->m_editSettore->text(), QString("INDUSTRIA"));
    EXPECT_EQ(p->GetIdSottosettore(), 21);
    p->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(p->IsEditing());
    // The two bars in a row enclose the empty fiscal code; then come relation 0, subsector 21 and
    // the initial of the new name.
    EXPECT_EQ(row7(), QString("ZETA SNC|12345670017||0|21|Z"));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toInt(), 1);

    // "X" clears the sector: NULL stored. Relation 1 and 2 load their tick.
    db().ExecuteSQL("UPDATE AZIENDA SET F_TIPO_RAPPORTO = 2 WHERE ID = 7");
    // The row was changed behind the pane's back, so the pane has to read it again before its
    // ticks can follow.
    p->Load();
    EXPECT_FALSE(p->m_ckCliente->isChecked());
    EXPECT_TRUE(p->m_ckFornitore->isChecked());
    p->m_btnModifica->click();
    p->m_btnSottosettoreCanc->click();
    EXPECT_TRUE(p->m_editSettore->text().isEmpty());
    // The supplier tick is already on from relation 2, so adding the customer tick stores 2 + 1 =
    // 3.
    p->m_ckCliente->click();
    p->m_btnModifica->click();
    EXPECT_EQ(row7(), QString("ZETA SNC|12345670017||3|0|Z"));
    // row7 shows a NULL subsector as 0; this query proves that the key is really NULL and not a
    // stored 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 7 AND IDSOTTOSETTORE IS NULL"), 1);
    EXPECT_EQ(announced.count(), 2);
}

// Tests two ways a save can go wrong after the checks have passed: the database raises an error,
// and the row no longer exists.
TEST_F(PartnerCard, AFailedSaveKeepsEditingAndTheRow) {
    auto* p = pane<CChildAziendaInfo>(7);
    const QString before = row7();
    // The database refuses every change of the row.
    db().ExecuteSQL("CREATE EXCEPTION E_PROVA_RIFIUTO 'modifica rifiutata dalla prova'");
    // The trigger fires on each update of a partner, so the pane can still load while its save
    // fails with the text of the exception.
    db().ExecuteSQL(
        "CREATE TRIGGER T_PROVA_RIFIUTO FOR AZIENDA BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA_RIFIUTO; END");
    QSignalSpy announced(p, &CChildAziendaInfo::AggiornaScheda);
    p->m_btnModifica->click();
    p->m_editRagioneSociale->setText("NUOVO NOME");
    p->m_editPartitaIva->setText("12345670017");
    p->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    // The text is searched for inside the message, which leaves room for whatever else surrounds
    // the database's own words.
    EXPECT_TRUE(m_boxes.LastText().contains("modifica rifiutata dalla prova"))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(p->IsEditing());
    EXPECT_EQ(p->m_editRagioneSociale->text(), QString("NUOVO NOME"));
    EXPECT_EQ(row7(), before);
    EXPECT_EQ(announced.count(), 0);
    // A failed save must also close its transaction, or the statements that follow would run
    // inside it.
    EXPECT_FALSE(db().IsInTransaction());

    // Deleted meanwhile: said, and the pane stays in editing.
    db().ExecuteSQL("DROP TRIGGER T_PROVA_RIFIUTO");
    // An UPDATE that matches no row is no error in SQL, so the database reports nothing here and
    // the pane has to notice the missing row itself.
    db().ExecuteSQL("DELETE FROM AZIENDA WHERE ID = 7");
    m_boxes.Clear();
    // The pane is still editing after the refused save, so this single click is a second attempt
    // to save.
    p->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nIl soggetto che si sta tentando di modificare non \nè più "
                      "presente nella base dati"));
    // The type packs buttons and icon together; the mask keeps just the icon part for the
    // comparison.
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(p->IsEditing());
}

TEST_F(PartnerCard, TheAdditionalPaneTakesItsLabelsAndChecksTheMandatoryTexts) {
    // In these values l is the label and m=1 makes the text mandatory. Fields 2 and 3 are
    // therefore required, while the tick has a label of its own and no obligation.
    db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info2', "
                    "'l=Referente|m=1|t=0') MATCHING (CHIAVE)");
    db().ExecuteSQL(
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info3', 'l=Zona|m=1|t=0') MATCHING (CHIAVE)");
    db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/infosino2', "
                    "'l=Newsletter|m=0|t=1') MATCHING (CHIAVE)");
    // The configuration must be read again after the rows are written and before the pane is
    // built, because the pane takes its labels from it.
    CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    auto* p = pane<CChildAziendaAdditionalInfo2>(7);
    // The keys count from 1 and the arrays from 0, so info2 is found at index 1. Field 1 gets no
    // label from this test and shows its default.
    EXPECT_EQ(p->m_lblInfo[1]->text(), QString("Referente"));
    EXPECT_EQ(p->m_lblInfo[0]->text(), QString("Info 1"));
    EXPECT_EQ(p->m_ckInfoSiNo[1]->text(), QString("Newsletter"));
    EXPECT_EQ(p->m_editInfo[0]->text(), QString("uno"));
    EXPECT_TRUE(p->m_ckInfoSiNo[1]->isChecked());
    EXPECT_EQ(p->m_editCodEst->text(), QString("EXT7"));
    EXPECT_TRUE(p->m_editInfo[0]->isReadOnly());

    // The first mandatory text left empty is named; the next one is not examined.
    p->m_btnModifica->click();
    p->m_editInfo[0]->setText("primo");
    p->m_ckInfoSiNo[1]->setChecked(false);
    p->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl valore per il campo Referente non è corretto."));
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_TRUE(p->IsEditing());
    EXPECT_EQ(p->focusWidget(), p->m_editInfo[1]);
    // The first field held a valid new text, yet it was not written either: one refused field
    // holds back the whole save.
    EXPECT_EQ(text("SELECT INFO1 FROM AZIENDA WHERE ID = 7"), QString("uno"));

    // The first text and the cleared tick are still there from the refused attempt and are not
    // entered again; the row checked below must contain them.
    p->m_editInfo[1]->setText("Mario");
    p->m_editInfo[2]->setText("Nord");
    p->m_editCodEst->setText("EXT-7B");
    m_boxes.Clear();
    p->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(p->IsEditing());
    // No COALESCE is needed because each of the five columns is filled by now; one left NULL would
    // empty the whole result and fail the comparison. The 0 is the cleared tick.
    EXPECT_EQ(
        text("SELECT INFO1 || '|' || INFO2 || '|' || INFO3 || '|' || INFOSINO2 || '|' || CODEST FROM AZIENDA "
             "WHERE ID = 7"),
        QString("primo|Mario|Nord|0|EXT-7B"));
}

// An Enter that a line edit does not consume goes on to the dialog, which presses its default
// button. The host has such a button so that a key slipping through would visibly close it.
TEST_F(PartnerCard, EnterInTheFirstInformationFieldClosesNothing) {
    QDialog host;
    auto* layout = new QVBoxLayout(&host);
    auto* p = new CChildAziendaAdditionalInfo2(&host, &db());
    p->SetIdAzienda(7);
    p->EnableUpdate(true);
    p->Create(0, &host);
    layout->addWidget(p);
    auto* ok = new QPushButton("OK", &host);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &host, &QDialog::accept);
    layout->addWidget(ok);
    // Shown with show and not exec, so the test keeps running and can send keys and read the
    // result itself.
    host.show();
    p->m_btnModifica->click();
    // Qt gives the main Enter key and the one on the numeric keypad different codes, so both are
    // tried.
    QTest::keyClick(p->m_editInfo[0], Qt::Key_Return);
    QTest::keyClick(p->m_editInfo[0], Qt::Key_Enter);
    EXPECT_TRUE(host.isVisible());
    // The result starts at 0, which is also the value of a rejected dialog; that is why visibility
    // is checked as well.
    EXPECT_EQ(host.result(), 0);
    // The second field has no such guard: Enter reaches the host's default button.
    QTest::keyClick(p->m_editInfo[1], Qt::Key_Return);
    // This also proves that the host does close on Enter, without which the checks on the first
    // field would mean little.
    EXPECT_EQ(host.result(), int(QDialog::Accepted));
}

} // namespace
