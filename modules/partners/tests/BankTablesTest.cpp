// Banks, branches and the selectors of banks, branches and payment formulas, driven as a user
// does over a private database.
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/tables/CDlgBanca.h"
#include "partners/tables/CDlgFormulaPagamento.h"
#include "partners/tables/CDlgListaBanca.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "CommercialFixture.h"
#include "WhenShown.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Keeps each id it is told, in order, so a test can tell one notification from none or from two.
class Recorder : public CDorvoSelectionChangedListener {
public:
    void OnSelectionChanged(long id) override { ids.push_back(id); }
    std::vector<long> ids;
};

// Fixture for the bank tests: bank 801 has branches 811 and 812, bank 802 has branch 821, so the
// counts start at two banks and three branches. The lists may still be loading after show or after
// a change of filter, so the tests call FinishLoading before they read or select rows.
class BankTables : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (801, '01005', 'BANCA UNO')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (802, '03069', 'BANCA DUE')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (811, 801, 'UNO CENTRO', '11101')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (812, 801, 'UNO EST', '11102')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (821, 802, 'DUE NORD', '22201')");
    }
    // For checks on which rows are listed and not on their order. The list is taken by value, so
    // the caller's copy keeps its order.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    // The text in column c of every entry the selector's combo offers, in the order it offers
    // them.
    static QStringList items(const CDorvoAutoChildComboSelect& selector, int c) {
        QStringList out;
        for (int i = 0; i < selector.GetComboBox()->GetCount(); ++i)
            out << selector.GetLBText(i, c);
        return out;
    }

};

TEST_F(BankTables, ABankNeedsItsCodeAndNameAndTheCodesTakeFiveDigits) {
    CDlgBanca form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    // No stored bank has a null ID, so the condition matches nothing and the form opens without an
    // existing record.
    form.SetSqlWhere(QStringLiteral(" ( ID IS NULL ) "));
    form.show();
    // Characters other than digits are dropped and typing stops counting after five: the digits
    // are 0, 1, 0, 0, 5, 1, 2, 3 and the field keeps 01005.
    QTest::keyClicks(form.m_editABI, "0a1-00 5123");
    EXPECT_EQ(form.m_editABI->text(), "01005");
    // The name is filled in and the code is emptied, so the refusal can only concern the code.
    form.m_editABI->clear();
    form.m_editDescrizione->setText("banca tre");
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tABI");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA"), 2);
    QTest::keyClicks(form.m_editABI, "08530");
    // Without this the message of the first refusal would still be counted after the save.
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The name typed in lower case is stored in upper case.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA WHERE ABI = '08530' AND DESCRIZIONE = 'BANCA TRE'"), 1);

    CDlgBancaAgenzia branch(nullptr, &db());
    branch.SetOperation(eOperationInsert);
    branch.SetSqlWhere(QStringLiteral(" ( ID IS NULL ) "));
    branch.show();
    // The sixth digit and the letter are both ignored. With a valid CAB in place, the missing
    // description is what the form reports.
    QTest::keyClicks(branch.m_editCAB, "123456x");
    EXPECT_EQ(branch.m_editCAB->text(), "12345");
    m_boxes.Clear();
    click(&branch, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tDescrizione");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA_AGENZIA"), 3);
}

TEST_F(BankTables, TheBranchListFollowsItsBankAndANewBranchTakesIt) {
    CDlgListaBancaAgenzia list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    list.FinishLoading();
    CDorvoListCtrl& rows = *list.findChild<CDorvoListCtrl*>();
    EXPECT_EQ(list.m_selBanca.GetComboBox()->currentText().isEmpty(), false);
    // The combo opens on the entry for every bank, whose id is -1, so the branches of both banks
    // are listed.
    EXPECT_EQ(list.m_selBanca.GetSelectedLBText(0), "*** Tutte le agenzie ***");
    EXPECT_EQ(sorted(column(rows, 3)), QStringList({"DUE NORD", "UNO CENTRO", "UNO EST"}));

    // Choosing a bank as the user does.
    CDorvoAutoComboBox* combo = list.m_selBanca.GetComboBox();
    combo->setCurrentIndex(list.m_selBanca.FindItem(801));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to make the list reload.
    emit combo->activated(combo->currentIndex());
    list.FinishLoading();
    EXPECT_EQ(sorted(column(rows, 3)), QStringList({"UNO CENTRO", "UNO EST"}));

    // A branch inserted now belongs to that bank.
    whenShown<CDlgBancaAgenzia>([](CDlgBancaAgenzia* form) {
        // The form takes the bank from the list's filter, so the user does not have to choose it
        // again.
        EXPECT_EQ(form->m_selBanca.GetID(), 801);
        form->m_editCAB->setText("11103");
        form->m_editDescrizione->setText("UNO OVEST");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT ID_BANCA FROM BANCA_AGENZIA WHERE DESCRIZIONE = 'UNO OVEST'"), 801);
    // The new branch is put in the first row without a reload; FinishLoading is not called in
    // between.
    EXPECT_EQ(rows.GetItemText(0, 3), "UNO OVEST");

    // Back on every branch.
    combo->setCurrentIndex(list.m_selBanca.FindItem(-1));
    // Choosing -1 lifts the filter, and the reload brings in the branch of bank 802 again next to
    // the new one.
    emit combo->activated(combo->currentIndex());
    list.FinishLoading();
    EXPECT_EQ(sorted(column(rows, 3)), QStringList({"DUE NORD", "UNO CENTRO", "UNO EST", "UNO OVEST"}));

    // Opened on a bank.
    CDlgListaBancaAgenzia other(nullptr, &db());
    other.SetOperation(eOperationList);
    long bank = 802;
    // Given before show, so the first load is already limited to bank 802 without any choice in
    // the combo.
    other.SetVirtualProperty(QStringLiteral("idBanca"), &bank);
    other.show();
    other.FinishLoading();
    EXPECT_EQ(sorted(column(*other.findChild<CDorvoListCtrl*>(), 3)), QStringList({"DUE NORD"}));
}

TEST_F(BankTables, ABankOrBranchInUseIsNotDeleted) {
    // The account refers to branch 811. That also puts bank 801 in use, though no account names
    // the bank directly.
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, F_TIPO, ID_BANCA_AGENZIA) VALUES (1, 'C/C', 1, 811)");
    CDlgListaBanca banks(nullptr, &db());
    banks.SetOperation(eOperationList);
    banks.show();
    banks.FinishLoading();
    CDorvoListCtrl& rows = *banks.findChild<CDorvoListCtrl*>();
    for (int row = 0; row < rows.GetItemCount(); ++row)
        if (rows.GetItemText(row, 1) == "BANCA UNO")
            rows.SelectItem(row, true);
    banks.OnEventDelete();
    // Exactly one box, the refusal: the question whether to delete is not asked for a bank in use.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nImpossibile eliminare la banca \"BANCA UNO\": è in uso in 1 conto.\nNon è stato eliminato "
              "nulla.");
    // Both branches remain, including 812, which no account uses: the refusal covers the bank as a
    // whole.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA_AGENZIA WHERE ID_BANCA = 801"), 2);

    CDlgListaBancaAgenzia branches(nullptr, &db());
    branches.SetOperation(eOperationList);
    branches.show();
    branches.FinishLoading();
    CDorvoListCtrl& branchRows = *branches.findChild<CDorvoListCtrl*>();
    for (int row = 0; row < branchRows.GetItemCount(); ++row)
        if (branchRows.GetItemText(row, 3) == "UNO CENTRO")
            branchRows.SelectItem(row, true);
    m_boxes.Clear();
    branches.OnEventDelete();
    // Only the part that names the branch and its use is compared.
    EXPECT_TRUE(m_boxes.LastText().contains("l'agenzia \"UNO CENTRO\": è in uso in 1 conto"))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA_AGENZIA WHERE ID = 811"), 1);
}

// The delete question names the branches that go with the banks; No keeps them all.
TEST_F(BankTables, DeletingABankSaysHowManyBranchesGoWithIt) {
    // A bank without branches, so the first question must leave out the sentence about them.
    sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (803, '05034', 'BANCA TRE')");
    // The cases run in this order on one list and one database. Deleting BANCA TRE leaves three
    // branches, answering No for BANCA UNO still leaves three, and deleting both remaining banks
    // removes 2 + 1 and leaves none. The wording changes between singular and plural with the
    // number of banks.
    const struct {
        QStringList banks;
        int answer;
        const char* question;
        int branchesLeft;
    } cases[] = {
        {{"BANCA TRE"}, IDYES, "È stato selezionato 1 elemento.\n\nSi vuole eliminarlo definitivamente?", 3},
        {{"BANCA UNO"}, IDNO,
         "È stato selezionato 1 elemento.\nCon la banca saranno eliminate anche 2 agenzie.\n\n"
         "Si vuole eliminarlo definitivamente?",
         3},
        {{"BANCA UNO", "BANCA DUE"}, IDYES,
         "Sono stati selezionati 2 elementi.\nCon le banche saranno eliminate anche 3 agenzie.\n\n"
         "Si vuole eliminarli definitivamente?",
         0},
    };
    CDlgListaBanca banks(nullptr, &db());
    banks.SetOperation(eOperationList);
    banks.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banks.join(", ").toStdString());
        banks.FinishLoading();
        CDorvoListCtrl& rows = *banks.findChild<CDorvoListCtrl*>();
        // After the answer No the bank is still listed and may still be selected, so each case
        // starts from an empty selection.
        rows.UnselectAllItems();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (c.banks.contains(rows.GetItemText(row, 1)))
                rows.SelectItem(row, true);
        m_boxes.Clear();
        // Set before the delete, because the question is asked and answered inside OnEventDelete.
        m_boxes.Answer(c.answer);
        banks.OnEventDelete();
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.question));
        EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA_AGENZIA WHERE ID IN (811, 812, 821)"), c.branchesLeft);
    }
    // All three banks are gone at the end: the first by the first case, the other two by the last.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA WHERE ID IN (801, 802, 803)"), 0);
}

TEST_F(BankTables, TheBranchSelectorFindsTheBankOfAnId) {
    QWidget host;
    CChildComboSelectBancaAgenzia selector(nullptr, &db());
    ASSERT_TRUE(selector.Create(&host));
    EXPECT_EQ(selector.GetComboBox()->GetCount(), 0) << "no bank: no branch";
    EXPECT_TRUE(selector.GetABI().isEmpty());
    selector.SetID(812);
    // Setting the branch is enough to find its bank. The entries of that bank come only with Load,
    // and Select then marks the branch.
    EXPECT_EQ(selector.GetIdBanca(), 801);
    ASSERT_TRUE(selector.Load());
    selector.Select();
    // Both branches of bank 801 are offered, not just the one set, and none of bank 802.
    EXPECT_EQ(items(selector, 2), QStringList({"UNO CENTRO", "UNO EST"}));
    // The ABI belongs to the bank, while the CAB and the description below belong to the selected
    // branch.
    EXPECT_EQ(selector.GetABI(), "01005");
    EXPECT_EQ(selector.GetCAB(), "11102");
    EXPECT_EQ(selector.GetDescrizione(), "UNO EST");
    // An id that does not exist keeps the bank.
    selector.SetID(999);
    EXPECT_EQ(selector.GetIdBanca(), 801);

    CChildComboSelectBanca banks(nullptr, &db());
    ASSERT_TRUE(banks.Create(&host));
    banks.SetID(802);
    // For a bank, SetID and Select are enough, with no Load in between.
    banks.Select();
    EXPECT_EQ(banks.GetABI(), "03069");
    EXPECT_EQ(banks.GetDescrizione(), "BANCA DUE");
}

TEST_F(BankTables, AFormulaInsertedThroughThePickerIsSelectedAndToldOnce) {
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (600, 'A VISTA')");
    QWidget window;
    auto* host = new QWidget(&window);
    CChildComboSelectFormulaPagamento selector(nullptr, &db());
    Recorder told;
    // Attached before the first selection, so the check after Cancel also proves that SetID and
    // Select from code notify nobody.
    selector.m_arrSelectionChangedListener << &told;
    ASSERT_TRUE(selector.Create(host));
    window.show();
    selector.SetID(600);
    selector.Select();

    // Cancel: nothing told, the choice stays.
    whenShown<CDlgListaFormulaPagamento>([](CDlgListaFormulaPagamento* list) { click(list, IDCANCEL); });
    // The click returns only once the list has been closed, so the results can be checked right
    // after it.
    selector.GetSelectButton()->click();
    EXPECT_TRUE(told.ids.empty());
    EXPECT_EQ(selector.GetID(), 600);

    // The handlers are nested because the dialogs are: the one for the form must be registered
    // before the click on New, which does not return until the form is closed. OK on the list then
    // takes the new formula without selecting it first, so the list has selected it itself.
    whenShown<CDlgListaFormulaPagamento>([](CDlgListaFormulaPagamento* list) {
        whenShown<CDlgFormulaPagamento>([](CDlgFormulaPagamento* form) {
            form->m_editDescrizione->setText("30 gg");
            form->m_editNumeroRate->setText("1");
            // The single instalment is generated before OK, from the number entered just above.
            form->m_btnGenera->click();
            click(form, IDOK);
        });
        click(list, CDorvoListDialogCore::IDC_NEW);
        click(list, IDOK);
    });
    selector.GetSelectButton()->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    const long id = count("SELECT ID FROM FORMULA_PAGAMENTO WHERE DESCRIZIONE = '30 GG'");
    // Stops here if the formula was not stored, since the checks below compare against its key.
    ASSERT_GT(id, 0);
    // Compares the whole sequence: one notification with the new key, none for the cancelled list
    // and no second one for the same choice.
    EXPECT_EQ(told.ids, std::vector<long>({id}));
    EXPECT_EQ(selector.GetID(), id);
    EXPECT_EQ(selector.GetSelectedLBText(0), "30 GG");
}

// The bank list's own OK and "Annulla" (the standard layout of a list): Enter on the list picks
// the selected bank, as OK does; "Annulla" closes choosing nothing.
TEST_F(BankTables, EnterOnTheBankListPicksTheSelectedBank) {
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Annulla");
        CDlgListaBanca banks(nullptr, &db());
        // Opened for choosing, so OK returns the selected bank to the caller.
        banks.SetOperation(eOperationSelect);
        banks.show();
        banks.FinishLoading();
        CDorvoListCtrl& rows = *banks.findChild<CDorvoListCtrl*>();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 1) == "BANCA DUE")
                rows.SelectItem(row, true);
        // The button is found by its id; the cast gives null if the control is missing or of
        // another kind, and the assertion below stops the test before it is used.
        auto* ok = qobject_cast<QPushButton*>(CDialogItem::Find(&banks, IDOK));
        ASSERT_NE(ok, nullptr);
        // A QDialog presses its default button on Enter, so OK has to be that button.
        EXPECT_TRUE(ok->isDefault());
        if (enter)
            QTest::keyClick(&rows, Qt::Key_Return);
        else
            qobject_cast<QAbstractButton*>(CDialogItem::Find(&banks, IDCANCEL))->click();
        EXPECT_FALSE(banks.isVisible());
        EXPECT_EQ(banks.result(), enter ? IDOK : IDCANCEL);
        // BANCA DUE is selected in both rounds, yet after "Annulla" the result is 0: a selected
        // row counts only when the list is closed with OK.
        EXPECT_EQ(banks.GetSelectionItemAsInt("ID", 0), enter ? 802 : 0);
        EXPECT_EQ(m_boxes.Count(), 0);
    }
}

} // namespace
