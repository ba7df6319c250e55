// The discount bands: the band form with its categories and next code, the band list by
// category, and a customer's band per category; offscreen windows over a private database,
// message boxes answered by a responder.
#include "partners/tables/CDlgListaSconti.h"
#include "partners/tables/CDlgScontisticaClienteCategoria.h"
#include "partners/tables/CDlgSconto.h"

#include "PricingFixture.h"
#include "WhenShown.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/tests/ContextMenuDriver.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgListaListino.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Drives the band form, the band list and the customer's dialog through their controls, then
// compares the grids and the stored rows. The windows read their behaviour from settings, so a
// test changes a setting before it builds the window. A band lives in SCONTO, its categories and
// default flags in CATEGORIA_SCONTO, a customer's choices in SOGGETTO_CATEGORIA_SCONTO; links and
// customer read the last two back without going through a window. Answers to message boxes and
// handlers for dialogs are queued before the action that needs them. The registry test stands
// apart and uses no database fixture.
extern "C" void DorvoPluginInitDLL();

namespace {

class DiscountBands : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        // These settings give two decimals, four discounts, categories switched on and permission
        // to change bands; single tests override them.
        setting("precisione/sconti", "2");
        setting("default/sconti/numero", "4");
        setting("magazzino/fascesconto", "2");
        setting("magazzino/modificafascesconto", "1");
        // The apostrophe in the ID C'1 makes every query that handles this category prove its
        // quoting. By ID this category comes first, by description last, so the tests can tell the
        // two orders apart.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C''1', 'UTENSILI')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C2', 'BULLONI')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C3', 'COLLE')");
    }
    void band(const QString& id, const QString& descrizione, const char* s1 = "10") {
        // The values are bound as parameters, so codes such as A'B go in unchanged. The commission
        // 1.5 has one decimal on purpose, as the windows show it as 1.50.
        db().ExecuteSQL(
            "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, PROVVIGIONE) "
            "VALUES (?, ?, ?, '0', '0', '0', '1.5')",
            {id, descrizione, QString(s1)});
    }
    void link(const QString& categoria, const QString& id, int predefinito) {
        // A predefinito of 1 makes the band the default of that category, 0 a plain alternative.
        db().ExecuteSQL(
            "INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES (?, ?, ?)",
            {categoria, id, predefinito});
    }
    // The links of a band as "C'1=1 C2=0", by category.
    QString links(const QString& id) {
        // Reading the table directly shows what was really stored, whatever the form's grid
        // displays.
        QSqlQuery q(db().Connection());
        q.prepare("SELECT ID_CATEGORIA, F_PREDEFINITO FROM CATEGORIA_SCONTO WHERE ID_SCONTO = ? ORDER BY "
                  "ID_CATEGORIA");
        q.addBindValue(id);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "=" + q.value(1).toString();
        return out.join(' ');
    }
    // A customer's links as "C'1:001 C2:002", by category.
    QString customer(long id) {
        QSqlQuery q(db().Connection());
        q.prepare(
            "SELECT ID_CATEGORIA, ID_SCONTO FROM SOGGETTO_CATEGORIA_SCONTO WHERE ID_SOGGETTO = ? ORDER BY 1");
        // QVariant has no constructor for long, and the call would be ambiguous without the cast.
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out.join(' ');
    }
    // Chooses the item in the combo editor of the cell.
    static void choose(CDorvoListEditableCtrl& list, int row, int column, const QString& item) {
        // The cast gives null both when the cell cannot be edited and when its editor is no combo;
        // the overload below reports either as a failure.
        choose(dynamic_cast<CExtComboBox*>(list.EditLabel(row, column)), item);
    }
    // Chooses the item in the combo editor open.
    static void choose(CExtComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        // The search starts from the first item and returns a negative index when the text is
        // missing, which the next check catches before it is used.
        const int index = combo->FindStringExact(-1, item);
        ASSERT_GE(index, 0) << S(item);
        combo->SetCurSel(index);
        // Closing the drop-down ends the edit, and running the pending events lets the cell
        // receive its new text before the caller reads it.
        combo->hidePopup();
        QApplication::processEvents();
    }
};

TEST_F(DiscountBands, ANewBandIsOfferedTheNextCodeInBase36) {
    const struct {
        QStringList codes;
        // The carry follows base 36: 009 is followed by 00A, and 00Z, which is 35, by 36, written
        // 010.
        const char* proposed;
    } cases[] = {
        {{}, "001"},
        {{"009"}, "00A"},
        {{"00Z", "007"}, "010"},
        {{"005", "Z9"}, "006"},  // a code typed by hand with 2 characters sorts after
        {{"00C", "A'B"}, "00D"}, // one that is no base-36 number is passed over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Each case starts from an empty table, otherwise the codes of the previous case would
        // raise the proposal.
        sql("DELETE FROM SCONTO");
        for (const QString& code : c.codes)
            band(code, "B");
        // A fresh form is needed per case, since the code is proposed as the form opens for an
        // insert.
        CDlgSconto form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_EQ(S(form.m_editCodice->text()), c.proposed);
    }
    // No box may have appeared so far; the count of 1 further down then belongs to the message
    // about used-up codes.
    EXPECT_EQ(m_boxes.Count(), 0) << S(m_boxes.LastText());
    // ZZZ is 46655 and its successor 46656 is 36 to the third power, written 1000. That is four
    // characters, one more than the codes proposed by the form.
    EXPECT_EQ(S(CDlgSconto::CodiceSuccessivo("ZZZ")), "1000");

    // After ZZZ: the codes are used up; nothing is proposed and nothing stored.
    sql("DELETE FROM SCONTO");
    band("ZZZ", "ULTIMA");
    CDlgSconto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("esauriti")) << S(m_boxes.LastText());
    EXPECT_TRUE(form.m_editCodice->text().isEmpty());
    // With the description filled in, the missing code is the one thing left for OnOK to refuse.
    form.m_editDescrizione->setText("NUOVA");
    form.OnOK();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(S(m_boxes.LastText()), "ATTENZIONE!\n\nSpecificare il codice della fascia sconto");
    // The row counted is ZZZ itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCONTO"), 1);
}

TEST_F(DiscountBands, StoringABandKeepsTheDefaultFlagsOfItsCategories) {
    band("001", "BASE");
    link("C'1", "001", 1);
    link("C2", "001", 0);
    CDlgSconto form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetID("001");
    form.show();
    // The code is the key that the links refer to, so an existing band opens with it locked.
    EXPECT_TRUE(form.m_editCodice->isReadOnly());
    CDorvoListEditableCtrl& rows = *form.m_listCategorie;
    // Rows are sorted by description, so row 0 is C2 and row 1 is C'1, the coloured default.
    EXPECT_EQ(column(rows, 1), QStringList({"BULLONI", "UTENSILI"}));
    EXPECT_EQ(rows.GetItemBkColor(1, 0), CDlgSconto::kColorePredefinita);
    EXPECT_EQ(form.m_editSconto[0]->Get_Number(), Decimal(10));
    // One category struck out, one added; the default link is stored again untouched.
    rows.UnselectAllItems();
    // Row 0 is BULLONI, whose link has to be gone after OK.
    rows.SelectItem(0, true);
    form.m_btnElimina->click();
    // A removed category stays in the grid, struck out, until the form is stored; that is why the
    // count below is 3 and not 2.
    EXPECT_TRUE(rows.IsItemStrikeOut(0));
    form.m_btnAggiungi->click();
    QApplication::processEvents();
    ASSERT_EQ(rows.GetItemCount(), 3);
    EXPECT_TRUE(rows.IsItemSelected(2));
    // Adding a row opens its combo editor at once, so the test picks up the editor already in the
    // grid instead of calling EditLabel.
    choose(rows.viewport()->findChild<CExtComboBox*>(), "COLLE");
    EXPECT_EQ(S(rows.GetItemText(2, 0)), "C3");
    form.m_editDescrizione->setText("BASE 2");
    // The comma is the decimal sign typed by the user; the stored text uses a point and two
    // decimals, 2.50.
    form.m_editSconto[1]->setText("2,5");
    form.OnOK();
    EXPECT_EQ(form.result(), IDOK) << S(m_boxes.LastText());
    // C2 was struck out, C3 joined without the default flag, and C'1 kept its 1.
    EXPECT_EQ(S(links("001")), "C'1=1 C3=0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCONTO WHERE DESCRIZIONE = 'BASE 2' AND SCONTO_2 = '2.50'"), 1);

    // Elimina without a selected row says so.
    CDlgSconto again(nullptr, &db());
    again.SetOperation(eOperationModify);
    again.SetID("001");
    again.show();
    // A form may open with a row selected, so the selection is cleared to reach the message.
    again.m_listCategorie->UnselectAllItems();
    again.m_btnElimina->click();
    EXPECT_EQ(S(m_boxes.LastText()), "ATTENZIONE!\n\nSelezionare prima almeno un elemento dalla lista");
}

TEST_F(DiscountBands, ACopyKeepsTheCategoriesUnderTheNewCode) {
    band("001", "BASE");
    link("C'1", "001", 1);
    link("C2", "001", 0);
    CDlgListaSconti list(nullptr, &db());
    list.show();
    EXPECT_TRUE(list.m_comboCategoria->isVisible());
    // Item 0 is the entry for all bands, so the categories start at 1, sorted by description and
    // followed by their ID.
    EXPECT_EQ(S(list.m_comboCategoria->itemText(1)), "BULLONI (C2)");
    CDorvoListCtrl& rows = RowsOf(&list);
    ASSERT_EQ(rows.GetItemCount(), 1);
    rows.SelectItem(0, true);
    whenShown<CDlgSconto>([this](CDlgSconto* form) {
        // The copy opens as a new band: it gets the next free code after 001 but the old
        // description.
        EXPECT_EQ(S(form->m_editCodice->text()), "002");
        EXPECT_EQ(S(form->m_editDescrizione->text()), "BASE");
        form->m_editDescrizione->setText("COPIA");
        confirm(form);
    });
    withContextMenu(rows, [](QMenu* menu) { chooseCommand(menu, CDorvoListWindowSupport::eMenuCopy); });
    ASSERT_EQ(rows.GetItemCount(), 2);
    // The new band is expected in row 0 and selected, ahead of 001, not at its place by code.
    EXPECT_EQ(S(rows.GetItemText(0, 0)), "002");
    EXPECT_TRUE(rows.IsItemSelected(0));
    // Both links are copied with the flag at 0, so 001 remains the single default of C'1.
    EXPECT_EQ(S(links("002")), "C'1=0 C2=0");
    EXPECT_EQ(S(links("001")), "C'1=1 C2=0");

    // A new band from the list of one category gets that category.
    list.m_comboCategoria->setCurrentIndex(list.m_comboCategoria->findData("C3"));
    // The combo was changed from code and not by a user, so the handler is called directly to
    // refill the list.
    list.OnSelchangeCategoria();
    // No band is linked to C3 yet.
    EXPECT_EQ(rows.GetItemCount(), 0);
    whenShown<CDlgSconto>([this](CDlgSconto* form) {
        EXPECT_EQ(S(form->m_editCodice->text()), "003");
        // The form starts with the list's current category already in its first row.
        EXPECT_EQ(S(form->m_listCategorie->GetItemText(0, 1)), "COLLE (C3)");
        form->m_editDescrizione->setText("TERZA");
        confirm(form);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(S(links("003")), "C3=0");
    // The list still filters by C3, so 001 and 002 do not come back.
    EXPECT_EQ(column(rows, 0), QStringList({"003"}));

    // A code typed by hand that is taken: the database refuses it, nothing is written.
    whenShown<CDlgSconto>([this](CDlgSconto* form) {
        // This overwrites the proposed free code with one that exists, and the key of SCONTO then
        // rejects the insert.
        form->m_editCodice->setText("001");
        form->m_editDescrizione->setText("DOPPIA");
        form->OnOK();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(S(form->m_editDescrizione->text()), "DOPPIA");
        // The answer is queued before OnCancel, which asks its question at once.
        m_boxes.Answer(IDYES); // asked before the typed band is given up
        form->OnCancel();
    });
    const int before = m_boxes.Count();
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // The two boxes are the database's refusal and the question on leaving the form.
    EXPECT_EQ(m_boxes.Count(), before + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCONTO WHERE DESCRIZIONE = 'DOPPIA'"), 0);
    EXPECT_EQ(S(links("001")), "C'1=1 C2=0");
    // The failed insert has to end its transaction, or later writes on this connection would fall
    // into it.
    EXPECT_FALSE(db().IsInTransaction());
}

TEST(PricingEntry, ThePricingListsAreRegisteredUnderAnagrafica) {
    // The actions become known to the application when the plug-in is initialised, so this call
    // has to come first.
    DorvoPluginInitDLL();
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    const struct {
        const char* action;
        const char* window;
    } cases[] = {
        {"?module=anagrafica&action=listalistini", "CDlgListaListino"},
        {"?module=anagrafica&action=listafascesconto", "CDlgListaSconti"},
        {"?module=anagrafica&action=listaformule", "CDlgListaFormula"},
    };
    for (const auto& c : cases) {
        // The registry passes on an object that the caller owns; the smart pointer deletes it even
        // when a check ends the test.
        std::unique_ptr<CObject> made(app->GetObjectA(CDorvoActionString(c.action)));
        ASSERT_NE(made, nullptr) << c.action;
        EXPECT_EQ(std::string(made->GetRuntimeClass()->m_lpszClassName), c.window);
    }
}

TEST_F(DiscountBands, TheListByCategoryHidesDiscountsAndSelectsMany) {
    // This replaces the 4 from SetUp and must come before the list is built, as the number of
    // discount columns depends on it.
    setting("default/sconti/numero", "2");
    band("001", "BASE", "10");
    // Three decimals force a rounding to the precision of 2: 20.555 becomes 20.56.
    band("002", "EXTRA", "20.555");
    band("003", "ALTRA");
    link("C'1", "001", 1);
    link("C'1", "002", 0);
    link("C2", "003", 1);
    CDlgListaSconti list(nullptr, &db());
    list.SetOperation(eOperationMultiSelect);
    // The category has to be given before the list is shown, so that it opens already filtered.
    list.SetCategoriaID("C'1");
    list.show();
    CDorvoListCtrl& rows = RowsOf(&list);
    EXPECT_EQ(S(list.m_comboCategoria->currentText()), "UTENSILI (C'1)");
    EXPECT_EQ(column(rows, 0), QStringList({"001", "002"}));
    EXPECT_EQ(rows.GetItemBkColor(0, 0), CDlgSconto::kColorePredefinita);
    EXPECT_NE(rows.GetItemBkColor(1, 0), CDlgSconto::kColorePredefinita);
    EXPECT_EQ(S(rows.GetItemText(1, 2)), "20.56");
    // Columns 2 to 5 hold the four discounts and column 6 the commission. With two discounts in
    // use, columns 2, 3 and 6 stay visible and 4 and 5 are hidden.
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(rows.GetColumnVisible(c) != 0, c < 4 || c == 6) << c;
    // All the bands, once each.
    list.m_comboCategoria->setCurrentIndex(0);
    list.OnSelchangeCategoria();
    EXPECT_EQ(column(rows, 0), QStringList({"001", "002", "003"}));
    // Back to the caller's category: OK with nothing selected returns all its bands.
    list.m_comboCategoria->setCurrentIndex(list.m_comboCategoria->findData("C'1"));
    list.OnSelchangeCategoria();
    // Clearing the selection sets up the special case: OK without a row then stands for both bands
    // of the category the caller asked for.
    rows.UnselectAllItems();
    click(&list, IDOK);
    EXPECT_EQ(list.result(), IDOK);
    ASSERT_EQ(list.GetMultiSelect().size(), 2);
    EXPECT_EQ(S(list.GetMultiSelect().at(1)->value(CDlgListaSconti::SCONTO_ID)->AsString()), "002");
    // The returned fields carry the rounded text of the grid, 20.56, and not the 20.555 that was
    // stored.
    EXPECT_EQ(S(list.GetMultiSelect().at(1)->value(CDlgListaSconti::SCONTO_S1)->AsString()), "20.56");
    EXPECT_EQ(S(list.GetMultiSelect().at(0)->value(CDlgListaSconti::SCONTO_PROVVIGIONE)->AsString()), "1.50");

    // With another category chosen, nothing selected is refused as usual.
    CDlgListaSconti other(nullptr, &db());
    other.SetOperation(eOperationMultiSelect);
    other.SetCategoriaID("C'1");
    other.show();
    other.m_comboCategoria->setCurrentIndex(other.m_comboCategoria->findData("C2"));
    // The list now shows C2, which is not the C'1 of the caller, so an empty selection no longer
    // stands for the whole category.
    other.OnSelchangeCategoria();
    RowsOf(&other).UnselectAllItems();
    click(&other, IDOK);
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(other.GetMultiSelect().isEmpty());
}

TEST_F(DiscountBands, WithoutCategoriesTheControlsAreHidden) {
    // The value 1 replaces the 2 from SetUp and switches the categories off while bands remain in
    // use.
    setting("magazzino/fascesconto", "1");
    setting("default/sconti/numero", "1");
    setting("magazzino/modificafascesconto", "0");
    band("001", "SENZA CATEGORIA");
    CDlgListaSconti list(nullptr, &db());
    list.show();
    EXPECT_FALSE(list.m_comboCategoria->isVisible());
    EXPECT_FALSE(list.m_labelCategoria->isVisible());
    EXPECT_EQ(RowsOf(&list).GetItemCount(), 1) << "a band of no category is listed";
    // The button is found by its control ID, since the list offers no member for it here; it is
    // disabled because the permission was set to 0.
    EXPECT_FALSE(
        qobject_cast<QAbstractButton*>(CDialogItem::Find(&list, CDorvoListDialogCore::IDC_NEW))->isEnabled());
    CDlgSconto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    EXPECT_FALSE(form.m_groupCategorie->isVisible());
    // With one discount configured the first field takes input and the second is read-only; the
    // commission does not depend on that number.
    EXPECT_FALSE(form.m_editSconto[0]->isReadOnly());
    EXPECT_TRUE(form.m_editSconto[1]->isReadOnly());
    EXPECT_FALSE(form.m_editProvvigione->isReadOnly());
    form.m_editDescrizione->setText("NUOVA");
    form.OnOK();
    EXPECT_EQ(form.result(), IDOK) << S(m_boxes.LastText());
    // The test never typed a code: 002 is the proposal made after 001.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCONTO WHERE ID = '002'"), 1);
}

TEST_F(DiscountBands, DeletingABandTakesItsLinksUnlessAPartnerUsesIt) {
    band("A'1", "CON APOSTROFO");
    band("002", "USATA");
    link("C'1", "A'1", 1);
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (7, 'BIANCHI SPA')");
    // This link ties the customer to A'1 for one category. It does not stop the deletion and has
    // to vanish together with the band.
    sql("INSERT INTO SOGGETTO_CATEGORIA_SCONTO (ID_SOGGETTO, ID_CATEGORIA, ID_SCONTO) VALUES (7, 'C''1', "
        "'A''1')");
    // A row in AZIENDA_SCONTO is the use that blocks the deletion of 002.
    sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO) VALUES (7, '002')");
    CDlgListaSconti list(nullptr, &db());
    list.show();
    CDorvoListCtrl& rows = RowsOf(&list);
    ASSERT_EQ(column(rows, 0), QStringList({"002", "A'1"}));
    rows.SelectItem(0, true);
    // The question comes up inside the click, so the answer is queued first. Confirming is not
    // enough here: the refusal that follows names the partner.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // Request 0 is the question, while the last text belongs to the refusal after it.
    EXPECT_EQ(S(m_boxes.Requests().at(0).text), "Eliminare la fascia sconto < 002 - USATA >?");
    EXPECT_TRUE(m_boxes.LastText().contains("BIANCHI SPA")) << S(m_boxes.LastText());
    EXPECT_EQ(rows.GetItemCount(), 2);
    rows.UnselectAllItems();
    rows.SelectItem(1, true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(rows, 0), QStringList({"002"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCONTO WHERE ID = 'A''1'"), 0);
    // Both link tables are empty again, as their only rows belonged to A'1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CATEGORIA_SCONTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOGGETTO_CATEGORIA_SCONTO"), 0);
}

TEST_F(DiscountBands, ACustomersBandsPerCategoryAreStoredTogether) {
    band("001", "BASE");
    band("002", "EXTRA");
    band("003", "ALTRA");
    // Band 002 is linked to C'1 and C2 but not to C3, and the steps with the Applica button rely
    // on that.
    link("C'1", "001", 1);
    link("C'1", "002", 0);
    link("C2", "002", 0);
    link("C3", "003", 1);
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (7, 'BIANCHI SPA')");
    sql("INSERT INTO SOGGETTO_CATEGORIA_SCONTO (ID_SOGGETTO, ID_CATEGORIA, ID_SCONTO) VALUES (7, 'C3', "
        "'003')");
    CDlgScontisticaClienteCategoria dialog(nullptr, &db());
    // The customer is set before the dialog is shown, because the name and the grid are filled on
    // opening.
    dialog.SetIdSoggetto(7);
    dialog.show();
    EXPECT_EQ(S(dialog.m_editCliente->text()), "BIANCHI SPA");
    CDorvoListEditableCtrl& rows = *dialog.m_List;
    // The order by description fixes the row numbers used below: 0 is C2, 1 is C3, 2 is C'1.
    EXPECT_EQ(column(rows, 1), QStringList({"BULLONI", "COLLE", "UTENSILI"}));
    // Column 2 holds the code of the customer's own band; an empty cell means that the category's
    // default applies.
    EXPECT_EQ(column(rows, 2), QStringList({"", "003", ""}));
    EXPECT_EQ(S(rows.GetItemText(0, 3)), "<Fascia sconto predefinita>");
    EXPECT_TRUE(rows.GetItemText(1, 3).startsWith("003 | ALTRA")) << S(rows.GetItemText(1, 3));

    // Add a band to UTENSILI, change nothing else, drop COLLE's own band.
    auto* combo = dynamic_cast<CExtComboBox*>(rows.EditLabel(2, 3));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3) << "the default item and the two bands of the category";
    // Index 0 is the default item, so 001 is at 1 and 002 at 2.
    combo->SetCurSel(2);
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(S(rows.GetItemText(2, 2)), "002");
    choose(rows, 1, 3, "<Fascia sconto predefinita>");
    EXPECT_EQ(S(rows.GetItemText(1, 2)), "");
    // "Applica": every selected row whose category the band is linked to.
    rows.UnselectAllItems();
    rows.SelectItem(0, false);
    rows.SelectItem(1, false);
    // BULLONI takes 002. COLLE is selected too but has no link to 002 and stays empty, while
    // UTENSILI already shows 002 from the edit above.
    dialog.ApplicaFascia("002");
    EXPECT_EQ(S(m_boxes.LastText()), "Operazione terminata.");
    EXPECT_EQ(column(rows, 2), QStringList({"002", "", "002"}));

    // The same through the button's menu of every band.
    rows.UnselectAllItems();
    rows.SelectItem(1, false);
    QStringList items;
    // The menu runs its own event loop and the click does not return until it closes, so a timer
    // has to operate it from inside.
    auto* poll = new QTimer(&dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopping first keeps the timer from firing again while the menu is being handled.
        poll->stop();
        for (QAction* action : menu->actions())
            items << action->text();
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith("003 |")) {
                // Making the action current and pressing Return chooses it as a user would and
                // closes the menu.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // Should no entry match, the menu is closed here, otherwise the click would never return.
        menu->close();
    });
    poll->start();
    dialog.m_btnApplica->click();
    // Three bands, the separator and the closing entry make 5.
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items.at(0).startsWith("001 | BASE")) << S(items.at(0));
    EXPECT_TRUE(items.at(3).isEmpty()) << "the separator";
    EXPECT_EQ(S(items.at(4)), "Chiudi menù");
    // The one selected row, COLLE, takes 003; the other two keep what they had.
    EXPECT_EQ(column(rows, 2), QStringList({"002", "003", "002"}));

    // A write that fails leaves every link as it was.
    sql("CREATE EXCEPTION E_PROVA_SCONTI 'fasce bloccate'");
    // The trigger refuses a single category, C'1, so the rows for C2 and C3 could be stored if the
    // dialog did not write them as one unit.
    sql("CREATE TRIGGER T_PROVA_SCONTI FOR SOGGETTO_CATEGORIA_SCONTO BEFORE INSERT AS "
        "BEGIN IF (NEW.ID_CATEGORIA = 'C''1') THEN EXCEPTION E_PROVA_SCONTI; END");
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("fasce bloccate")) << S(m_boxes.LastText());
    // C2:002 is missing although its insert is allowed, which shows that the whole write was taken
    // back.
    EXPECT_EQ(S(customer(7)), "C3:003");
    sql("DROP TRIGGER T_PROVA_SCONTI");
    // The same dialog is confirmed again: the failure left its grid intact, so nothing has to be
    // entered twice.
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(S(customer(7)), "C'1:002 C2:002 C3:003");

    // Without the permission nothing can be changed.
    setting("magazzino/modificafascesconto", "0");
    // A second dialog is built after the setting has changed, so that it opens under the new
    // permission.
    CDlgScontisticaClienteCategoria locked(nullptr, &db());
    locked.SetIdSoggetto(7);
    // A name given by the caller takes precedence over BIANCHI SPA from the table.
    locked.SetNomeSoggetto("ALTRO NOME");
    locked.show();
    EXPECT_EQ(S(locked.m_editCliente->text()), "ALTRO NOME");
    EXPECT_FALSE(locked.m_btnApplica->isEnabled());
    EXPECT_FALSE(locked.m_btnSelezionaTutti->isEnabled());
    // A null editor means the cell refuses to be edited, so the bands are locked in the grid as
    // well as on the buttons.
    EXPECT_EQ(locked.m_List->EditLabel(0, 3), nullptr);
}

} // namespace
