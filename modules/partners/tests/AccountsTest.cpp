// Accounts: the form's kinds, bank coordinates and their checks, the list's filters, the
// account selector, and the tie to a ledger account through the accounting module's selectors
// (here stand-ins registered in the action registry, as that module would register its own).
#include "partners/tables/CDlgConto.h"
#include "partners/tables/CDlgListaBanca.h"
#include "partners/tables/CDlgListaConto.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CCoordinateBancarie.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "CommercialFixture.h"
#include "WhenShown.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The accounting module's selectors as the form expects them (outside the unnamed namespace:
// their run-time classes are registered by name).
class FakePianoDeiContiSelect : public CDorvoAutoChildComboSelect {
    DECLARE_DYNCREATE(FakePianoDeiContiSelect)
public:
    FakePianoDeiContiSelect() {
        SetTableName(QStringLiteral("PIANO_DEI_CONTI"));
        SetDataColumnName(QStringLiteral("ID"));
        AddColumn(200, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    }
    // The current chart of the tests.
    static inline long s_corrente = 1;
    // Ignores the value passed: the property's name alone makes the selector take s_corrente,
    // which a test sets to -1 to have no current chart.
    void SetVirtualProperty(const QString& name, void*) override {
        if (name == QLatin1String("pianoDeiContiCorrente"))
            SetID(s_corrente);
    }
};
IMPLEMENT_DYNCREATE(FakePianoDeiContiSelect, CDorvoAutoChildComboSelect)

class FakeContoDiMastroSelect : public CDorvoAutoChildComboSelect {
    DECLARE_DYNCREATE(FakeContoDiMastroSelect)
public:
    FakeContoDiMastroSelect() {
        SetTableName(QStringLiteral("CONTO_DI_MASTRO"));
        SetDataColumnName(QStringLiteral("ID"));
        AddColumn(200, CDorvoAutoComboBox::alignLeft, QStringLiteral("DENOMINAZIONE"));
    }
    // The value is a pointer to a long that is read at once and not kept; a null pointer or
    // another property leaves the chart as it was.
    void SetVirtualProperty(const QString& name, void* value) override {
        if (value && name == QLatin1String("idPianoDeiConti"))
            m_lPiano = *static_cast<const long*>(value);
    }

protected:
    // Limits the ledger accounts to one chart, so changing the chart changes what FindItem can
    // find.
    QString OnEventQueryWhere() override { return QStringLiteral("ID_PIANO_DEI_CONTI = %1").arg(m_lPiano); }

private:
    // Until the form names a chart, -1 matches none of the ledger accounts these tests insert.
    long m_lPiano = -1;
};
IMPLEMENT_DYNCREATE(FakeContoDiMastroSelect, CDorvoAutoChildComboSelect)

// What the registry yields once the stand-ins are withdrawn: no selector.
class NoSelector : public CObject {
    DECLARE_DYNCREATE(NoSelector)
};
IMPLEMENT_DYNCREATE(NoSelector, CObject)

namespace {

void RegisterAccounting(const CRuntimeClass* piano, const CRuntimeClass* mastro) {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    module->RegisterAction(QStringLiteral("contabilita"), QStringLiteral("ChildComboSelectPianoDeiConti"), piano);
    module->RegisterAction(QStringLiteral("contabilita"), QStringLiteral("ChildComboSelectContoDiMastro"), mastro);
}

// The accounting module (32) running or not, as the installation's modules say.
void RunAccounting(bool on) {
    // The two lists differ only by 32, so a test that switches accounting changes nothing else in
    // the installation.
    CApplicationAdministrator::GetInstance()->SetActiveModulesForTesting(on ? QList<int>{0, 2, 4, 17, 18, 32}
                                                                            : QList<int>{0, 2, 4, 17, 18});
}

// The stand-ins for the life of a test; the module runs unless told otherwise.
struct WithAccounting {
    // Registration and running are separate: with false the selectors can still be found while the
    // module counts as inactive, as when its library is loaded but not in use.
    explicit WithAccounting(bool running = true) {
        RegisterAccounting(RUNTIME_CLASS(FakePianoDeiContiSelect), RUNTIME_CLASS(FakeContoDiMastroSelect));
        RunAccounting(running);
    }
    // The registry, the active modules and s_corrente outlive a test, so all three are put back;
    // otherwise the next test would start with accounting present or with another current chart.
    ~WithAccounting() {
        RegisterAccounting(RUNTIME_CLASS(NoSelector), RUNTIME_CLASS(NoSelector));
        RunAccounting(false);
        FakePianoDeiContiSelect::s_corrente = 1;
    }
};

// Each test starts from the same small data set: one company, two banks with one branch each, and
// three accounts. 901 is a generic account of the company, 902 its bank account on branch 811, and
// 903 a bank account with no company, branch or number.
class Accounts : public CommercialFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as the inserts below need its database. Banks are inserted
        // before their branches, and branches before the accounts that refer to them.
        CommercialFixture::SetUp();
        sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'ALFA SRL')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (801, '05428', 'BANCA UNO')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (802, '03069', 'BANCA DUE')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (811, 801, 'UNO CENTRO', '11101')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (821, 802, 'DUE NORD', '22201')");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (901, 'CASSA ALFA', 1, 0)");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, ID_BANCA_AGENZIA, CONTO_CORRENTE) VALUES "
            "(902, 'BANCA ALFA', 1, 1, 811, '000000123456')");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, F_TIPO) VALUES (903, 'CLIENTE ESTERNO', 1)");
    }
    // Picks the item of `id` in a combo box as the user does.
    static void pick(QComboBox* combo, int index) {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted by hand; without it a form listening to that signal would not react.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void pickKind(CDlgConto& form, long kind) {
        // Looks for the kind in the item data, so tests depend neither on the order of the items
        // nor on their text. If no item carries the kind, nothing is picked and the form keeps the
        // one it had.
        for (int i = 0; i < form.m_comboTipoConto->GetCount(); ++i)
            if (long(int(form.m_comboTipoConto->GetItemData(i))) == kind)
                pick(form.m_comboTipoConto, i);
    }
    static void pickRecord(CDorvoAutoChildComboSelect& selector, long id) {
        // FindItem gives -1 for an id that is not listed; the pick then clears the choice instead
        // of failing, so a wrong id shows up only in later checks.
        pick(selector.GetComboBox(), selector.FindItem(id));
    }
    // A new bank account of company 1 on branch 811, shown.
    static void newBankAccount(CDlgConto& form, const char* name) {
        // Operation and company are set before the form is shown, the fields afterwards, as a user
        // would fill them. The bank is picked before its branch, the same order in which the form
        // asks for them. The account number is left empty for the test to fill.
        form.SetOperation(eOperationInsert);
        form.SetSocieta(1);
        form.show();
        form.m_editDescrizione->setText(name);
        pickRecord(form.m_selBanca, 801);
        pickRecord(form.m_selBancaAgenzia, 811);
    }
    // The name replaces %1. rows() joins the columns with "|" in the order selected here and
    // writes NULL as "<null>", so "1|1|811|..." reads as kind 1, company 1, branch 811.
    const char* const kAccount = "SELECT F_TIPO, ID_SOCIETA, ID_BANCA_AGENZIA, CONTO_CORRENTE, CIN, IBAN FROM CONTO "
                                 "WHERE DESCRIZIONE = '%1'";

};

// Covers both directions: a bank account saved with a short number, then an existing bank account
// turned into a generic one.
TEST_F(Accounts, AGenericAccountKeepsNoCoordinatesAndTheNumberIsNormalised) {
    {
        CDlgConto form(nullptr, &db());
        newBankAccount(form, "CORRENTE");
        EXPECT_FALSE(form.m_groupContabilita->isVisible()) << "no accounting module";
        EXPECT_EQ(form.m_selBancaAgenzia.GetCAB(), "11101");
        // Three digits are typed and twelve are stored: "123" is padded with zeros on the left to
        // "000000000123". CIN and IBAN were left empty and are stored as NULL, not as empty text.
        form.m_editContoCorrente->setText("123");
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.result(), IDOK);
    }
    EXPECT_EQ(rows(QString::fromLatin1(kAccount).arg("CORRENTE")), QStringList({"1|1|811|000000000123|<null>|<null>"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_CONTO_DI_MASTRO"), 0);

    // A bank account switched to generic loses its coordinates in the form, then in the row.
    CDlgConto form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(902);
    form.show();
    // The account row holds only branch 811; bank 801 has to be found through the branch.
    EXPECT_EQ(form.m_selBanca.GetID(), 801);
    EXPECT_EQ(form.m_selBancaAgenzia.GetID(), 811);
    EXPECT_EQ(form.m_editContoCorrente->text(), "000000123456");
    // Gives the form a CIN that the stored row lacks, so the check after the change of kind proves
    // that typed values are cleared too.
    form.m_editCIN->setText("X");
    pickKind(form, 0);
    EXPECT_EQ(form.m_selBanca.GetID(), -1);
    EXPECT_EQ(form.m_selBancaAgenzia.GetID(), -1);
    EXPECT_TRUE(form.m_editContoCorrente->text().isEmpty());
    EXPECT_TRUE(form.m_editCIN->text().isEmpty());
    EXPECT_FALSE(form.m_editIBAN->isEnabled());
    EXPECT_TRUE(form.m_editDescrizione->isEnabled());
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // Only kind and company survive: branch and number, which the row had before, are now NULL.
    EXPECT_EQ(rows(QString::fromLatin1(kAccount).arg("BANCA ALFA")), QStringList({"0|1|<null>|<null>|<null>|<null>"}));
}

// Goes through the refusals of OK one after another: incomplete fields, an unknown kind, and a
// record deleted while the form is open.
TEST_F(Accounts, AMissingBankOrKindIsAskedFor) {
    CDlgConto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // One OK reports one problem, in a fixed order: description, bank, branch. That the bank is
    // asked for without picking a kind shows that a new account starts as a bank account.
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSpecificare la <b>descrizione</b>.");
    form.m_editDescrizione->setText("C/C");
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSpecificare la <b>Banca</b>");
    pickRecord(form.m_selBanca, 801);
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSpecificare l'<b>Agenzia</b>");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE DESCRIZIONE = 'C/C'"), 0);

    // A kind the form does not know is refused with a message.
    sql("UPDATE CONTO SET F_TIPO = 2 WHERE ID = 901");
    // Account 901 has just been given kind 2 in the database. This form stays open until the end
    // of the test, so that the record can vanish under it.
    CDlgConto odd(nullptr, &db());
    odd.SetOperation(eOperationModify);
    odd.SetId(901);
    odd.show();
    m_boxes.Clear();
    click(&odd, IDOK);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("tipo di conto")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(odd.isVisible());
    {
        // Only shown: OK closes without a question.
        CDlgConto view(nullptr, &db());
        view.SetOperation(eOperationView);
        view.SetId(901);
        view.show();
        // Emptied so that the zero below counts only what this OK brings up, not the refusal shown
        // before.
        m_boxes.Clear();
        click(&view, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0);
        EXPECT_EQ(view.result(), IDOK);
    }

    // Deleted meanwhile by another user: said, the form stays.
    sql("DELETE FROM CONTO WHERE ID = 901");
    // The unknown kind has to be replaced by a known one first, otherwise OK would stop at that
    // message and never reach the deleted record.
    odd.m_comboTipoConto->setCurrentIndex(0);
    pickKind(odd, 0);
    m_boxes.Clear();
    click(&odd, IDOK);
    EXPECT_TRUE(m_boxes.LastText().contains("non esiste più")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(odd.isVisible());
    // The save must not bring the deleted account back as a new row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE ID = 901"), 0);
}

// With the kind fixed beforehand, no change of kind clears the fields, so the save itself has to
// leave the coordinates out.
TEST_F(Accounts, AGenericAccountWithTheKindLockedStoresNoCoordinates) {
    CDlgConto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetTipoConto(0);
    form.SetLockTipoConto(true);
    form.show();
    EXPECT_FALSE(form.m_comboTipoConto->isEnabled());
    EXPECT_EQ(form.m_comboTipoConto->currentText(), "Conto generico");
    form.m_editDescrizione->setText("CASSA");
    // Coordinates are put in from code although the account is generic; the row expected below
    // holds NULL for branch, number, CIN and IBAN, and for the company, which was not set.
    pickRecord(form.m_selBanca, 801);
    pickRecord(form.m_selBancaAgenzia, 811);
    form.m_editContoCorrente->setText("55");
    form.m_editCIN->setText("A");
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(QString::fromLatin1(kAccount).arg("CASSA")), QStringList({"0|<null>|<null>|<null>|<null>|<null>"}));
}

// Both checks are questions, not refusals: the user may keep a wrong CIN or IBAN by answering Yes
// to each.
TEST_F(Accounts, TheCinAndIbanQuestionsSayWhatIsWrong) {
    // The expected check letter is computed first and pinned to "X", since the IBAN and the
    // message below are both written out with it.
    const QString cin = CCoordinateBancarie::GetCIN(CCoordinateBancarie::Calcola_BBANIta("05428", "11101", "123456"));
    ASSERT_EQ(cin, "X");
    CDlgConto form(nullptr, &db());
    newBankAccount(form, "CON CIN");
    form.m_editContoCorrente->setText("123456");
    form.m_btnCalcolaIBAN->click();
    // The 27 characters are IT, 60, the CIN X, ABI 05428, CAB 11101 and the number padded to
    // twelve digits, 000000123456.
    EXPECT_EQ(form.m_editIBAN->text(), "IT60X0542811101000000123456");

    form.m_editCIN->setText("Y");
    // The correct IBAN without its last digit, which makes 26 characters, while the CIN is changed
    // to a wrong letter. Both questions are therefore due.
    form.m_editIBAN->setText("IT60X054281110100000012345");
    // Answers are queued before the click, because the box is answered while the click is still
    // being handled. No to the CIN question ends the save, so the IBAN question does not appear
    // and the count is 1.
    m_boxes.Answer(IDNO);
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl <b>CIN</b> inserito <b>NON</b> è <b>VALIDO</b>: per ABI, CAB e "
                                  "conto corrente il CIN è \"X\".\nSi desidera continuare?");
    // The mask 0xF00 isolates the default button bits of the box type: the second button, No, has
    // to be preset.
    EXPECT_EQ(m_boxes.Requests().last().type & 0xF00, unsigned(MB_DEFBUTTON2));
    EXPECT_TRUE(form.isVisible());
    // Yes takes the save past the CIN to the IBAN question, and No stops it there: two more boxes,
    // three in all.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 3);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nL'<b>IBAN</b> inserito <b>NON</b> è <b>VALIDO</b>: la lunghezza è di "
                                  "26 caratteri, un IBAN del paese IT ne ha 27.\nSi desidera continuare?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE DESCRIZIONE = 'CON CIN'"), 0);
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    // After two Yes answers the row keeps the wrong CIN and the short IBAN as typed; only the
    // account number is padded.
    EXPECT_EQ(rows(QString::fromLatin1(kAccount).arg("CON CIN")),
              QStringList({"1|1|811|000000123456|Y|IT60X054281110100000012345"}));
}

// Starts on bank 801 and chooses, through the branch list, a branch of bank 802; the form's bank
// has to follow the branch.
TEST_F(Accounts, ABranchOfAnotherBankMovesTheBank) {
    CDlgConto form(nullptr, &db());
    newBankAccount(form, "SPOSTATO");
    whenShown<CDlgListaBancaAgenzia>([](CDlgListaBancaAgenzia* list) {
        // The list has to be filled before it can be searched, and filled again after the bank
        // filter changes, hence the two calls.
        list->FinishLoading();
        CDorvoAutoComboBox* combo = list->m_selBanca.GetComboBox();
        pick(combo, list->m_selBanca.FindItem(-1)); // every branch
        list->FinishLoading();
        CDorvoListCtrl& rows = *list->findChild<CDorvoListCtrl*>();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 3) == "DUE NORD")
                rows.SelectItem(row, true);
        click(list, IDOK);
    });
    // The handler for the list is set up before this click, since the click is what opens the
    // list.
    form.m_selBancaAgenzia.GetSelectButton()->click();
    EXPECT_EQ(form.m_selBancaAgenzia.GetID(), 821);
    EXPECT_EQ(form.m_selBanca.GetID(), 802);
    EXPECT_EQ(form.m_selBanca.GetDescrizione(), "BANCA DUE");
    EXPECT_EQ(form.m_selBancaAgenzia.GetDescrizione(), "DUE NORD");
    form.m_editContoCorrente->setText("1");
    form.m_btnCalcolaIBAN->click();
    // Proves that the calculation uses the codes of the new bank and branch, 03069 and 22201, and
    // not those picked first.
    EXPECT_EQ(form.m_editIBAN->text(),
              CCoordinateBancarie::Calcola_IBAN(CCoordinateBancarie::Calcola_BBANIta("03069", "22201", "1"), "IT"));
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // count() returns the number in the first column, so here it reads the stored branch id.
    EXPECT_EQ(count("SELECT ID_BANCA_AGENZIA FROM CONTO WHERE DESCRIZIONE = 'SPOSTATO'"), 821);
}

// Follows one list through its filters, a new account and two deletions, so each step depends on
// the rows the earlier ones left.
TEST_F(Accounts, TheListFiltersByCompanyAndKindAndPresetsNewAccounts) {
    CDlgListaConto list(nullptr, &db());
    list.SetOperation(eOperationList);
    // The value for outside parties selects accounts without a company; of the three seeded ones
    // only 903 qualifies.
    list.SetSocieta(CDlgListaConto::ID_SOGGETTI_ESTERNI);
    list.show();
    CDorvoListCtrl& shown = *list.findChild<CDorvoListCtrl*>();
    // Reads column 1 afresh at each call, so one lambda shows the list before and after every
    // change.
    const auto names = [&shown] {
        QStringList out;
        for (int row = 0; row < shown.GetItemCount(); ++row)
            out << shown.GetItemText(row, 1);
        return out;
    };
    EXPECT_EQ(names(), QStringList({"CLIENTE ESTERNO"}));
    EXPECT_EQ(list.m_comboTipoConto->currentText(), "*** Tutti ***");

    // New from "*** Tutti ***" outside parties: kind 1, no company.
    whenShown<CDlgConto>([](CDlgConto* form) {
        EXPECT_EQ(form->m_comboTipoConto->currentText(), "Conto corrente bancario");
        form->m_editDescrizione->setText("FORNITORE");
        pickRecord(form->m_selBanca, 802);
        pickRecord(form->m_selBancaAgenzia, 821);
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The company is NULL because the list stood on outside parties, and the number is NULL
    // because none was typed.
    EXPECT_EQ(rows(QString::fromLatin1(kAccount).arg("FORNITORE")), QStringList({"1|<null>|821|<null>|<null>|<null>"}));
    // The expected order is not by name: the account with a bank stands before the one without.
    EXPECT_EQ(names(), QStringList({"FORNITORE", "CLIENTE ESTERNO"}));
    EXPECT_EQ(shown.GetItemText(0, 2), "03069");

    // The company and the kind as the user picks them.
    for (int i = 0; i < list.m_comboSocieta->GetCount(); ++i)
        if (long(int(list.m_comboSocieta->GetItemData(i))) == 1)
            pick(list.m_comboSocieta, i);
    EXPECT_EQ(names(), QStringList({"BANCA ALFA", "CASSA ALFA"}));
    for (int i = 0; i < list.m_comboTipoConto->GetCount(); ++i)
        if (long(int(list.m_comboTipoConto->GetItemData(i))) == 0)
            pick(list.m_comboTipoConto, i);
    // Both filters apply together: company 1 leaves 901 and 902, and kind 0 then leaves 901 alone.
    EXPECT_EQ(names(), QStringList({"CASSA ALFA"}));

    // An account the cash journal uses stays; one nobody uses goes.
    sql("INSERT INTO VOCE_GIORNALE_CASSA (ID, DESCRIZIONE, ID_CONTO) VALUES (1, 'VERSAMENTO', 901)");
    // Asserted, not just expected, because the deletion below acts on row 0 whatever account it
    // holds.
    ASSERT_EQ(shown.GetItemText(0, 1), "CASSA ALFA");
    shown.UnselectAllItems();
    shown.SelectItem(0, true);
    m_boxes.Clear();
    // One Yes answers the question; the second box is the refusal that names the cash journal
    // entry.
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Eliminare il conto \"CASSA ALFA\"?");
    EXPECT_TRUE(m_boxes.LastText().contains("1 voce del giornale di cassa")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(names(), QStringList({"CASSA ALFA"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE ID = 901"), 1);
    sql("DELETE FROM VOCE_GIORNALE_CASSA");
    m_boxes.Answer(IDYES);
    // The refused deletion left row 0 selected, so the same command runs again without a new
    // selection, this time with the journal entry gone.
    list.OnEventDelete();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE ID = 901"), 0);

    // The selector lists the accounts of its company.
    QWidget host;
    // Account 901 was deleted just above, so 902 is the only account of company 1 left to offer.
    CChildComboSelectConto selector(nullptr, &db());
    selector.SetIdSocieta(1);
    ASSERT_TRUE(selector.Create(&host));
    QStringList items;
    for (int i = 0; i < selector.GetComboBox()->GetCount(); ++i)
        items << selector.GetLBText(i, 0);
    items.sort();
    EXPECT_EQ(items, QStringList({"BANCA ALFA"}));
}

// An account may have one ledger account in each chart. Four saves in turn add a link, add one for
// another chart, replace one, and fail.
TEST_F(Accounts, TheLedgerAccountIsKeptPerChartWhenTheAccountingModuleIsThere) {
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (1, 'PIANO 2025', 2025)");
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (2, 'PIANO 2026', 2026)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (11, '1', 'CASSA 25', 1)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (12, '2', 'BANCA 25', 1)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (21, '1', 'CASSA 26', 2)");
    // Has to exist before any form looks for the selectors. It is declared ahead of them all, so
    // it is also destroyed after the last form.
    WithAccounting accounting;
    // One line per chart, in chart order, so the expected lists do not depend on the order of
    // saving.
    const auto links = [this] {
        return rows("SELECT ID_PIANO_DEI_CONTI, ID_CONTO_DI_MASTRO FROM CONTO_CONTO_DI_MASTRO WHERE ID_CONTO = 901 "
                    "ORDER BY 1");
    };
    {
        CDlgConto form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(901);
        form.show();
        // Asserted because the selector pointers are used right after it.
        ASSERT_TRUE(form.HasContabilita());
        EXPECT_TRUE(form.m_groupContabilita->isVisible());
        EXPECT_EQ(form.m_pSelPianoDeiConti->GetID(), 1);
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.LastText(), "Specificare il conto di mastro");
        pickRecord(*form.m_pSelContoDiMastro, 11);
        m_boxes.Clear();
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(links(), QStringList({"1|11"}));
    {
        CDlgConto form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(901);
        form.show();
        // The stored link of the current chart is read back when the form opens.
        EXPECT_EQ(form.m_pSelContoDiMastro->GetID(), 11);
        pickRecord(*form.m_pSelPianoDeiConti, 2);
        // Changing the chart drops ledger account 11, which belongs to chart 1; the form must not
        // carry it over to chart 2.
        EXPECT_EQ(form.m_pSelContoDiMastro->GetID(), -1) << "nothing stored for that chart";
        EXPECT_EQ(form.m_pSelContoDiMastro->FindItem(11), -1) << "the ledger accounts of the chart";
        pickRecord(*form.m_pSelContoDiMastro, 21);
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    // Saving under chart 2 adds a link and leaves that of chart 1 alone.
    EXPECT_EQ(links(), QStringList({"1|11", "2|21"}));
    {
        CDlgConto form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(901);
        form.show();
        pickRecord(*form.m_pSelContoDiMastro, 12);
        click(&form, IDOK);
    }
    // A new choice within chart 1 replaces 11 by 12, so there is still one link per chart.
    EXPECT_EQ(links(), QStringList({"1|12", "2|21"}));

    // A link the database refuses: the account is not written either, the form stays.
    CDlgConto form(nullptr, &db());
    newBankAccount(form, "NON SCRITTO");
    // No ledger account has the id 99999, and setting it directly bypasses the combo box. The form
    // accepts it, so the failure comes only when the link is written.
    form.m_pSelContoDiMastro->SetID(99999);
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.m_editDescrizione->text(), "NON SCRITTO");
    // Account and link stand or fall together: the account is not there and the two earlier links
    // are unchanged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE DESCRIZIONE = 'NON SCRITTO'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_CONTO_DI_MASTRO"), 2);
}

// The cash account needs no chart while the installation does not run the accounting module,
// even with its library loaded; with the module running the chart and ledger account are asked.
TEST_F(Accounts, TheChartIsRequiredOnlyWhileTheAccountingModuleRuns) {
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (1, 'PIANO 2025', 2025)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (11, '1', "
        "'CASSA', 1)");
    // Returns the form through a pointer so that it outlives the lambda. The kind is changed to
    // generic after showing, since a new account starts as a bank account.
    const auto newCash = [this](const char* name) {
        auto form = std::make_unique<CDlgConto>(nullptr, &db());
        form->SetOperation(eOperationInsert);
        form->SetSocieta(1);
        form->show();
        form->m_editDescrizione->setText(name);
        pickKind(*form, 0);
        return form;
    };
    {
        WithAccounting accounting(false);
        auto form = newCash("CASSA NEGOZIO");
        EXPECT_FALSE(form->HasContabilita());
        EXPECT_FALSE(form->m_groupContabilita->isVisible());
        click(form.get(), IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE DESCRIZIONE = 'CASSA NEGOZIO' AND F_TIPO = 0"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_CONTO_DI_MASTRO"), 0);
    }
    {
        WithAccounting accounting;
        FakePianoDeiContiSelect::s_corrente = -1;
        auto form = newCash("CASSA UFFICIO");
        ASSERT_TRUE(form->HasContabilita());
        click(form.get(), IDOK);
        // The chart is asked for before the ledger account, because the ledger accounts on offer
        // depend on it.
        EXPECT_EQ(m_boxes.LastText(), "Specificare il piano dei conti");
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE DESCRIZIONE = 'CASSA UFFICIO'"), 0);
        pickRecord(*form->m_pSelPianoDeiConti, 1);
        m_boxes.Clear();
        click(form.get(), IDOK);
        EXPECT_EQ(m_boxes.LastText(), "Specificare il conto di mastro");
        pickRecord(*form->m_pSelContoDiMastro, 11);
        m_boxes.Clear();
        click(form.get(), IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    // Only the account saved while the module was running has a link; the join would also show one
    // for "CASSA NEGOZIO" had it been written.
    EXPECT_EQ(
        rows("SELECT C.DESCRIZIONE, L.ID_PIANO_DEI_CONTI, L.ID_CONTO_DI_MASTRO FROM CONTO_CONTO_DI_MASTRO L "
             "JOIN CONTO C ON C.ID = L.ID_CONTO"),
        QStringList({"CASSA UFFICIO|1|11"}));
}

} // namespace
