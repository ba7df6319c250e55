// The partner card's payment terms pane in a host window over a private database: the formula
// the configuration asks for, the bank coordinates and their checks, the bank and branch that
// follow each other, the own company's accounts, the IBAN computed, cancelling and a save that
// the database refuses.
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/tables/CDlgBanca.h"
#include "partners/tables/CDlgListaBanca.h"
#include "partners/tables/CDlgListaConto.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "prodb/CPasswordHash.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The column order here is the order of the fields in every expected string, such as
// "600|811|X|000000123456|" followed by the IBAN. Empty columns read as "<null>".
const char* const kTerms =
    "SELECT ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, IBAN FROM AZIENDA WHERE ID = %1";
// The CIN of ABI 05428, CAB 11101, account 123456, and the IBAN of the three.
const char* const kCin = "X";
// Made of country IT, check digits 60, CIN X, ABI 05428, CAB 11101 and the account padded to 12
// digits: 27 characters in all.
const char* const kIban = "IT60X0542811101000000123456";

// Banks 801 (ABI 05428, branch 811 CAB 11101) and 802 (03069, branch 821 CAB 22201); formula
// 600; partner 900 without terms, 901 with formula 600 on branch 811 with its account.
class PaymentPane : public CommercialFixture {
protected:
    // The base fixture comes first because the inserts need its database. Banks precede their
    // branches, and both precede the partner that refers to them.
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (801, '05428', 'BANCA UNO')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (802, '03069', 'BANCA DUE')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (811, 801, 'UNO CENTRO', "
            "'11101')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (821, 802, 'DUE NORD', "
            "'22201')");
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (600, 'A VISTA')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, CIN, "
            "CONTO_CORRENTE, "
            "IBAN) VALUES (901, 'BETA', 600, 811, 'X', '000000123456', 'IT60X0542811101000000123456')");
        // The formula starts out optional, so tests about bank details can save without choosing
        // one.
        setFormulaObbligatoria(0);
    }
    // Matching on CHIAVE replaces the earlier value, so a test can switch the setting back and
    // forth, even while a pane is being edited.
    void setFormulaObbligatoria(int value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                        "('default/scadenzario/formulapagamentosoggetto', ?) MATCHING (CHIAVE)",
                        {QString::number(value)});
    }
    // The pane of a partner, shown with the edit cycle enabled.
    CChildAziendaPagamentoInfo* open(long id) {
        // Partner and edit permission are set before Create, which builds the controls. The host
        // is shown because the visibility and focus checks need a visible window.
        auto* pane = new CChildAziendaPagamentoInfo(&m_host, &db());
        pane->SetIdAzienda(id);
        pane->EnableUpdate(true);
        pane->Create(CChildAziendaPagamentoInfo::IDD, &m_host);
        m_host.show();
        return pane;
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the pane react as it would to a click.
    static void pick(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void pickRecord(CDorvoAutoChildComboSelect* selector, long id) {
        // A failed ASSERT leaves this helper only; the calling test goes on with the failure
        // recorded.
        ASSERT_GE(selector->FindItem(id), 0) << id;
        pick(selector->GetComboBox(), selector->FindItem(id));
    }
    // Picks nothing when no entry has the ID. The cast through int turns an unsigned 4294967295
    // back into -1, the value that stands for no formula.
    static void pickFormula(CChildAziendaPagamentoInfo* pane, long id) {
        for (int i = 0; i < pane->m_comboFormula->GetCount(); ++i)
            if (long(int(pane->m_comboFormula->GetItemData(i))) == id)
                pick(pane->m_comboFormula, i);
    }
    QString terms(long id) { return rows(QString::fromLatin1(kTerms).arg(id)).value(0); }

    // A member of the derived fixture, so it is destroyed before the CommercialFixture part.
    QDialog m_host;
};

TEST_F(PaymentPane, TheFormulaIsMandatoryOnlyWhenTheConfigurationSaysSo) {
    CChildAziendaPagamentoInfo* pane = open(900);
    EXPECT_EQ(pane->m_comboFormula->currentText(), "*** Nessuna condizione di pagamento ***");
    EXPECT_TRUE(pane->m_btnModifica->isVisible());
    EXPECT_FALSE(pane->m_btnAnnulla->isEnabled());
    EXPECT_TRUE(pane->m_editCIN->isReadOnly()) << "the pane opens read-only";

    // Changed after the pane was opened, yet it governs the save below.
    setFormulaObbligatoria(1);
    pane->m_btnModifica->click();
    EXPECT_TRUE(pane->IsEditing());
    EXPECT_EQ(pane->m_btnModifica->text(), "Salva");
    EXPECT_FALSE(pane->m_editCIN->isReadOnly());
    // The same button starts the editing and then saves, so this second click is the save, and its
    // refusal leaves the pane in editing.
    pane->m_btnModifica->click();
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire le condizioni di pagamento per il soggetto.");
    EXPECT_TRUE(pane->IsEditing());

    // Switched back with the editing still open: the next click succeeds, which shows that the
    // setting is consulted when saving and not when editing starts.
    setFormulaObbligatoria(0);
    m_boxes.Clear();
    pane->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->m_btnModifica->text(), "Modifica");
    // No formula is stored as NULL, not as the -1 of the combo entry.
    EXPECT_EQ(terms(900), "<null>|<null>|<null>|<null>|<null>");

    setFormulaObbligatoria(1);
    pane->m_btnModifica->click();
    pickFormula(pane, 600);
    pane->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(terms(900), "600|<null>|<null>|<null>|<null>");
}

TEST_F(PaymentPane, CoordinatesAreEitherEmptyOrComplete) {
    const QString incomplete =
        "ATTENZIONE!\n\nCoordinate bancarie incomplete!\nInserire l'agenzia bancaria,\nil CIN ed "
        "il C/C per il soggetto.";
    // Accepted are nothing at all, a branch alone, or branch, CIN and account together. A CIN or
    // an account makes the other parts necessary. The complete case uses the CIN that fits its
    // coordinates, otherwise a question would appear and the box count would not be 0.
    const struct {
        const char* name;
        long branch; // -1: none chosen
        const char* cin;
        const char* account;
        bool refused;
        const char* stored;
    } cases[] = {
        {"nothing", -1, "", "", false, "<null>|<null>|<null>|<null>|<null>"},
        {"CIN and account without branch", -1, "X", "123456", true, "<null>|<null>|<null>|<null>|<null>"},
        {"account only", 811, "", "123456", true, "<null>|<null>|<null>|<null>|<null>"},
        {"branch alone", 811, "", "", false, "<null>|811|<null>|<null>|<null>"},
        {"complete", 811, kCin, "000000123456", false, "<null>|811|X|000000123456|<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share partner 900, so what an accepted case stored must be cleared, and before
        // open, which reads the terms.
        sql("UPDATE AZIENDA SET ID_BANCA_AGENZIA = NULL, CIN = NULL, CONTO_CORRENTE = NULL, IBAN = NULL "
            "WHERE ID = 900");
        m_boxes.Clear();
        CChildAziendaPagamentoInfo* pane = open(900);
        pane->m_btnModifica->click();
        if (c.branch > 0) {
            // The bank goes first because its choice fills the branch list; branch 811 could not
            // be found in the list otherwise.
            pickRecord(pane->m_pSelBanca, 801);
            pickRecord(pane->m_pSelBancaAgenzia, c.branch);
        }
        pane->m_editCIN->setText(c.cin);
        pane->m_editContoCorrente->setText(c.account);
        pane->m_btnModifica->click();
        if (c.refused) {
            EXPECT_EQ(m_boxes.LastText(), incomplete);
            EXPECT_TRUE(pane->IsEditing());
        } else {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            EXPECT_FALSE(pane->IsEditing());
        }
        // In the complete case the IBAN stays NULL: saving does not compute it.
        EXPECT_EQ(terms(900), c.stored);
        // Removes the pane from the shared host before the next case opens its own.
        delete pane;
    }
}

TEST_F(PaymentPane, AWrongCinOrIbanIsAskedWithWhatIsWrong) {
    CChildAziendaPagamentoInfo* pane = open(901);
    // The partner row holds only the branch; bank 801 is reached through it.
    EXPECT_EQ(pane->m_pSelBanca->GetID(), 801);
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), 811);
    EXPECT_EQ(pane->m_editContoCorrente->text(), "000000123456");
    pane->m_btnModifica->click();
    pane->m_editCIN->setText("Y");
    // Answers are queued before the click, as the box is raised and answered within it.
    m_boxes.Answer(IDNO);
    pane->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nÈ stato inserito un <b>CIN NON VALIDO</b>: per ABI, CAB e conto "
              "corrente il CIN è \"X\".\nSi desidera continuare?");
    // The mask isolates the bits that choose the default button. With the second as default,
    // pressing Enter by reflex means No.
    EXPECT_EQ(m_boxes.Requests().last().type & 0xF00, unsigned(MB_DEFBUTTON2));
    EXPECT_TRUE(pane->IsEditing());
    // After a No the focus goes to the field in question, and the row below is still the stored
    // one.
    EXPECT_EQ(m_host.focusWidget(), pane->m_editCIN);
    EXPECT_EQ(terms(901), QString("600|811|X|000000123456|%1").arg(kIban));

    // Yes to the CIN; the shortened IBAN is asked with its fault, No keeps editing.
    pane->m_editIBAN->setText("IT60X054281110100000012345");
    // The CIN is asked about before the IBAN, so the answers are queued in that order. Together
    // with the box of the first attempt this makes three.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    pane->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 3);
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nÈ stato inserito un <b>IBAN NON VALIDO</b>: la lunghezza è di 26 "
              "caratteri, un IBAN del paese IT ne ha 27.\nSi desidera continuare?");
    EXPECT_EQ(m_host.focusWidget(), pane->m_editIBAN);
    EXPECT_TRUE(pane->IsEditing());

    // Nothing was changed after the No, so both questions come again. Two Yes answers save the
    // values as typed, mismatch included.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    pane->m_btnModifica->click();
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(terms(901), "600|811|Y|000000123456|IT60X054281110100000012345");
}

TEST_F(PaymentPane, ABranchOfAnotherBankSwitchesTheBank) {
    CChildAziendaPagamentoInfo* pane = open(901);
    pane->m_btnModifica->click();
    // The branch list of every bank, as the user widens it, and a branch of bank 802 chosen.
    whenShown<CDlgListaBancaAgenzia>([](CDlgListaBancaAgenzia* list) {
        // The list must have finished loading before its bank filter is touched, and again after
        // the filter changes, or the rows read below could be missing or belong to the former
        // bank.
        list->FinishLoading();
        // The entry with ID -1 stands for every bank; without it only the branches of bank 801
        // would be offered.
        pick(list->m_selBanca.GetComboBox(), list->m_selBanca.FindItem(-1));
        list->FinishLoading();
        CDorvoListCtrl& shown = *list->findChild<CDorvoListCtrl*>();
        for (int row = 0; row < shown.GetItemCount(); ++row)
            if (shown.GetItemText(row, 3) == "DUE NORD")
                shown.SelectItem(row, true);
        click(list, IDOK);
    });
    // The dialog's handler has to be registered before this click, which returns once the dialog
    // has been closed.
    pane->m_pSelBancaAgenzia->GetSelectButton()->click();
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), 821);
    // The bank follows the branch from 801 to 802, and ABI and CAB change with them.
    EXPECT_EQ(pane->m_pSelBanca->GetID(), 802);
    EXPECT_EQ(pane->GetCoordinate().GetABI(), "03069");
    EXPECT_EQ(pane->GetCoordinate().GetCAB(), "22201");

    // A bank chosen empties the branch, which then lists that bank's branches only.
    pickRecord(pane->m_pSelBanca, 801);
    // In the other direction the old branch cannot be kept, as it belongs to another bank; -1
    // means none chosen.
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), -1);
    EXPECT_EQ(pane->GetCoordinate().GetABI(), "05428");
    EXPECT_GE(pane->m_pSelBancaAgenzia->FindItem(811), 0);
    EXPECT_LT(pane->m_pSelBancaAgenzia->FindItem(821), 0);
}

TEST_F(PaymentPane, CalcolaIbanComputesFromTheCoordinatesShown) {
    CChildAziendaPagamentoInfo* pane = open(900);
    pane->m_btnModifica->click();
    pane->m_btnCalcolaIBAN->click();
    // The expected text is taken from the same function on default coordinates, so the test does
    // not fix what that result looks like.
    CCoordinateBancarie vuote;
    EXPECT_EQ(pane->m_editIBAN->text(), vuote.Calcola_IBANIta())
        << "empty coordinates give what the function gives";

    pickRecord(pane->m_pSelBanca, 801);
    pickRecord(pane->m_pSelBancaAgenzia, 811);
    // Neither the CIN nor the leading zeros are typed: the result still contains X and
    // 000000123456, so the calculation supplies both.
    pane->m_editContoCorrente->setText("123456");
    pane->m_btnCalcolaIBAN->click();
    EXPECT_EQ(pane->m_editIBAN->text(), kIban);
}

TEST_F(PaymentPane, AnnullaRestoresTheStoredTerms) {
    CChildAziendaPagamentoInfo* pane = open(901);
    pane->m_btnModifica->click();
    // Choosing another bank empties the branch and replaces its list, so cancelling has to bring
    // back bank, branch list and branch, not just the text fields.
    pickRecord(pane->m_pSelBanca, 802);
    pickFormula(pane, -1);
    pane->m_editIBAN->setText("ALTRO");
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), -1);
    pane->m_btnAnnulla->click();
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->m_pSelBanca->GetID(), 801);
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), 811);
    // A restored ID is not enough: the combo must also show the branch's name, which requires the
    // list of bank 801 to be loaded again.
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetComboBox()->currentText().isEmpty(), false);
    EXPECT_EQ(pane->GetFormulaPagamentoID(), 600);
    EXPECT_EQ(pane->m_comboFormula->currentText(), "A VISTA");
    EXPECT_EQ(pane->m_editIBAN->text(), kIban);
    EXPECT_EQ(pane->m_editCIN->text(), "X");
    EXPECT_FALSE(pane->m_pSelBanca->GetComboBox()->isEnabled()) << "the selectors are read-only again";
    EXPECT_EQ(terms(901), QString("600|811|X|000000123456|%1").arg(kIban));
}

TEST_F(PaymentPane, ASaveTheDatabaseRefusesStaysInEditingWithWhatWasTyped) {
    CChildAziendaPagamentoInfo* pane = open(900);
    // Created after the pane has read its data. The trigger fires on updates alone and makes the
    // save fail with a text the test can recognise.
    sql("CREATE EXCEPTION E_PROVA_TERMINI 'termini rifiutati'");
    sql("CREATE TRIGGER T_PROVA_TERMINI FOR AZIENDA BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA_TERMINI; END");
    pane->m_btnModifica->click();
    pickRecord(pane->m_pSelBanca, 801);
    pickRecord(pane->m_pSelBancaAgenzia, 811);
    pane->m_editContoCorrente->setText("123456");
    // The CIN fits the coordinates, so no question is asked and the single box is the database
    // error.
    pane->m_editCIN->setText(kCin);
    pane->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("termini rifiutati")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(pane->IsEditing());
    // The typed values stay in the controls while the row remains empty, so the user can try again
    // without entering them anew.
    EXPECT_EQ(pane->m_editContoCorrente->text(), "123456");
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), 811);
    EXPECT_EQ(terms(900), "<null>|<null>|<null>|<null>|<null>");
}

TEST_F(PaymentPane, AltreBancheCopiesAnAccountOfTheUsersCompany) {
    // The user's company is found along a chain: the login refers to collaborator 50, who works at
    // office 20, which belongs to company 1.
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')");
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')");
    sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)");
    sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 20)");
    db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                    "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                    {CPasswordHash::Make("Rossi.1", 1000)});
    // The user object is shared by the whole application, which is why the test drops the login
    // again after the dialog.
    CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    ASSERT_TRUE(user->CheckAuthentication(&db(), "rossi", "Rossi.1"));
    ASSERT_EQ(user->GetIDSOCIETA(), 1);
    // Three accounts, of which one qualifies: 902 is of company 1 and type 1, 903 has type 0 and
    // 904 belongs to company 2.
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, "
        "IBAN) VALUES "
        "(902, 'BANCA ZETA', 1, 1, 821, 'K', '000000000077', 'IT00K0306922201000000000077')");
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (903, 'CASSA ZETA', 1, 0)");
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, ID_BANCA_AGENZIA) VALUES (904, 'BANCA "
        "ALFA', 2, 1, 811)");

    CChildAziendaPagamentoInfo* pane = open(900);
    pane->m_btnModifica->click();
    QStringList offered;
    bool locked = false;
    // The locals captured by reference are still alive when this runs, because the dialog opens
    // and closes within the click below.
    whenShown<CDlgListaConto>([&offered, &locked](CDlgListaConto* list) {
        CDorvoListCtrl& shown = *list->findChild<CDorvoListCtrl*>();
        for (int row = 0; row < shown.GetItemCount(); ++row)
            offered << shown.GetItemText(row, 1);
        // Read before the dialog closes. With company and account type disabled, the user cannot
        // widen the list to other accounts.
        locked = !list->m_comboSocieta->isEnabled() && !list->m_comboTipoConto->isEnabled();
        shown.SelectItem(0, true);
        click(list, IDOK);
    });
    pane->m_btnAltreBanche->click();
    user->CheckAuthentication(&db(), "rossi", "-"); // forgets the user
    EXPECT_EQ(offered, QStringList({"BANCA ZETA"}));
    EXPECT_TRUE(locked);
    // The account names only branch 821; bank 802 follows from it.
    EXPECT_EQ(pane->m_pSelBanca->GetID(), 802);
    EXPECT_EQ(pane->m_pSelBancaAgenzia->GetID(), 821);
    EXPECT_EQ(pane->m_editCIN->text(), "K");
    EXPECT_EQ(pane->m_editContoCorrente->text(), "000000000077");
    // CIN, account and IBAN are copied as stored, not recomputed.
    EXPECT_EQ(pane->m_editIBAN->text(), "IT00K0306922201000000000077");
    EXPECT_EQ(pane->GetCoordinate().GetABI(), "03069");
}

} // namespace
