// Price variants: the list and form of the variants of no article (category filter, price
// texts, the VAT flag) and the chooser of the variants that apply to one article.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/tables/CDlgListaVariantiArticolo.h"
#include "warehouse/tables/CDlgVarianteArticolo.h"
#include "warehouse/tables/CDlgVariantiArticolo.h"

#include "RefTableFixture.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "warehouse/combos/CBeanComboCategoria.h"

#include <QCheckBox>

#include <QLineEdit>
#include <QTest>

namespace {

// Holds the rows and input helpers shared by the tests. The rows are inserted only when a test
// calls Fixture(), so a new test has to call it first.
class Variants : public RefTableFixture {
protected:
    // Article A of category C with its own variant; B of C too; general variants of C, of D and
    // of every category.
    void Fixture() {
        // The doubled quote is SQL escaping: the stored code is C'1. Category and article both
        // have such a code, so a query that joins one in without escaping it fails here.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C''1', 'Pizze')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('D', 'Bibite')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A''1', 'Margherita', 'C''1')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('B', 'Marinara', 'C''1')");
        // The values are id, article, description, price and category. A row with an article
        // belongs to that article alone; a row without one applies to its category, or to all
        // categories when that is NULL too.
        const char* variants[] = {
            "11, 'A''1', 'Doppia mozzarella', '1.5', NULL",
            "12, 'B', 'Senza aglio', '0', NULL",
            "13, NULL, 'Bufala', '2.125', 'C''1'",
            "14, NULL, 'Ghiaccio', '0', 'D'",
            "15, NULL, 'Asporto', '0.5', NULL",
        };
        for (const char* v : variants)
            sql(QStringLiteral(
                    "INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, ID_CATEGORIA) "
                    "VALUES (%1)")
                    .arg(v));
    }
    // Chooses the combo item showing `text`, as the user does.
    static void choose(QWidget* window, int id, const QString& text) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with the old choice and reports further failures.
        auto* box = qobject_cast<CExtComboBox*>(CDialogItem::Find(window, id));
        ASSERT_NE(box, nullptr);
        const int index = box->FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting the index from code does not raise activated, which Qt sends for a user's
        // choice, so it is emitted by hand to set off the window's reaction.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void clickRow(CDorvoListCtrl& list, int row, bool dbl = false) {
        // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not
        // to the list itself. The window must already be shown for the position to mean anything.
        const QPoint at = list.visualRect(list.model()->index(row, 1)).center();
        if (dbl)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(Variants, ChooserOffersTheArticlesCategorysAndGeneralVariantsOnceByDescription) {
    Fixture();
    // The number of decimals in price texts comes from this setting, so it is written before the
    // window loads its rows.
    sql("UPDATE CONFIGURAZIONE SET VALORE = '2' WHERE CHIAVE = 'precisione/prezzi'");
    CDlgVariantiArticolo chooser(nullptr, &db());
    // The article is chosen before show(), because the rows are read straight after it.
    chooser.SetArticolo("A'1");
    chooser.show();
    CDorvoListCtrl& list = chooser.List();
    // For A'1 these are the variant for all categories, the one of category C'1 and its own. Senza
    // aglio belongs to article B and Ghiaccio to category D, so both are left out.
    EXPECT_EQ(column(list, 0), QStringList({"Asporto", "Bufala", "Doppia mozzarella"}));
    // 2.125 becomes 2.13: the half is rounded up, where rounding to even would give 2.12.
    EXPECT_EQ(column(list, 1), QStringList({"0.50", "2.13", "1.50"}));
    EXPECT_EQ(
        qobject_cast<QLineEdit*>(CDialogItem::Find(&chooser, CDlgVariantiArticolo::IDC_VARIANTI_DESCRIZIONE))
            ->text(),
        QString("Margherita"));
    EXPECT_EQ(list.font().pixelSize(), 24);
    EXPECT_TRUE(list.font().bold());

    // A click ticks, a second one unticks; a double click ticks once.
    clickRow(list, 0);
    clickRow(list, 0);
    clickRow(list, 2, true);
    clickRow(list, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCheck(2), 1);
    click(&chooser, IDOK);
    // The ids come in the order of the rows, not of the clicks: row 2 (id 11) was ticked before
    // row 1 (id 13), yet 13 comes first.
    EXPECT_EQ(chooser.GetVarianti(), QList<DWORD>({13, 11}));
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(Variants, ChooserWithNothingTickedGivesNoVariant) {
    Fixture();
    CDlgVariantiArticolo chooser(nullptr, &db());
    chooser.SetArticolo("B");
    chooser.show();
    // B is in the same category as A'1, so it shares Bufala and Asporto, but it has its own
    // variant in place of A'1's.
    EXPECT_EQ(column(chooser.List(), 0), QStringList({"Asporto", "Bufala", "Senza aglio"}));
    // OK with nothing ticked is a valid answer: the window closes and the result is empty.
    click(&chooser, IDOK);
    EXPECT_TRUE(chooser.GetVarianti().isEmpty());
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(Variants, ListFiltersByCategoryAndANewVariantStartsInIt) {
    Fixture();
    sql("UPDATE CONFIGURAZIONE SET VALORE = '2' WHERE CHIAVE = 'precisione/prezzi'");
    CDlgListaVariantiArticolo list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Variants tied to an article, ids 11 and 12, do not belong in this list.
    EXPECT_EQ(column(list.List(), 0), QStringList({"Asporto", "Bufala", "Ghiaccio"}));
    EXPECT_EQ(column(list.List(), 1), QStringList({"0.50", "2.13", "0.00"}));
    // A NULL category is shown with the same text as the filter entry that stands for all
    // categories.
    EXPECT_EQ(column(list.List(), 3), QStringList({"*** Tutte ***", "Pizze", "Bibite"}));
    choose(&list, CDlgListaVariantiArticolo::IDC_LVARART_CATEGORIA, "Pizze");
    EXPECT_EQ(column(list.List(), 0), QStringList({"Bufala"}));

    // Entered under the filter, the variant starts in its category; moved to another one it
    // is still shown first until the next load. The price is stored invariant, VAT included.
    whenShown<CDlgVarianteArticolo>([this](CDlgVarianteArticolo* form) {
        auto* box =
            qobject_cast<CExtComboBox*>(CDialogItem::Find(form, CDlgVarianteArticolo::IDC_VARART_CATEGORIA));
        EXPECT_EQ(box->currentText(), QString("Pizze"));
        EXPECT_TRUE(
            qobject_cast<QCheckBox*>(CDialogItem::Find(form, CDlgVarianteArticolo::IDC_VARART_PREZZO_IVATO))
                ->isChecked());
        // The category is changed after the form was seen to start with the filter's one, so the
        // saved variant no longer matches the filter of the list behind it.
        choose(form, CDlgVarianteArticolo::IDC_VARART_CATEGORIA, "Bibite");
        qobject_cast<QLineEdit*>(CDialogItem::Find(form, CDlgVarianteArticolo::IDC_VARART_DESCRIZIONE))
            ->setText("Limone");
        qobject_cast<QLineEdit*>(CDialogItem::Find(form, CDlgVarianteArticolo::IDC_VARART_PREZZO))
            ->setText("1,5");
        click(form, IDOK);
        EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
        // If the save was refused, the form would stay open and the click that opened it might not
        // return. Rejecting it lets the test end with a failure instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // Limone now belongs to Bibite but stands first under the Pizze filter, added without reading
    // the list again.
    EXPECT_EQ(column(list.List(), 0), QStringList({"Limone", "Bufala"}));
    // The comma typed as "1,5" is stored as a point, and the article stays NULL, which keeps the
    // variant general.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, PREZZO, F_PREZZO_IVATO, ID_CATEGORIA FROM ARTICOLO_VARIANTE "
                   "WHERE DESCRIZIONE = 'Limone'"),
              QStringList({"<null>|1.5|1|D"}));
    EXPECT_EQ(column(list.List(), 1).first(), QString("1.50"));

    choose(&list, CDlgListaVariantiArticolo::IDC_LVARART_CATEGORIA, "*** Tutte ***");
    // The three general variants of the fixture and Limone.
    EXPECT_EQ(list.List().GetItemCount(), 4);

    // "..." opens the category list: the category chosen there (its code holds a quote)
    // becomes the filter; Annulla keeps the filter.
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
        "magazzino", "listacategorie", RUNTIME_CLASS(CDlgListaCategorie));
    // Prepares the answer to the category list and then presses the button that opens it. The
    // inner lambda copies its two values because it is handed over to be run later.
    auto pick = [&](const char* description, bool ok) {
        whenShown<CDlgListaCategorie>([description, ok](CDlgListaCategorie* categorie) {
            for (int row = 0; row < categorie->List().GetItemCount(); ++row)
                if (categorie->List().GetItemText(row, 1) == QString(description)) {
                    // The list may open with a row already selected, so the selection is cleared
                    // to leave the wanted row as the only one.
                    categorie->List().UnselectAllItems();
                    categorie->List().SelectItem(row, true);
                }
            click(categorie, ok ? IDOK : IDCANCEL);
        });
        click(&list, CDlgListaVariantiArticolo::IDC_LVARART_CATEGORIA_SEL);
    };
    pick("Pizze", true);
    EXPECT_EQ(qobject_cast<CExtComboBox*>(CDialogItem::Find(&list, CDlgListaVariantiArticolo::IDC_LVARART_CATEGORIA))
                  ->currentText(),
              QString("Pizze"));
    EXPECT_EQ(column(list.List(), 0), QStringList({"Bufala"}));
    // Bibite is selected and then cancelled, so a filter taken from the selection without regard
    // to how the window closed would show up here.
    pick("Bibite", false);
    EXPECT_EQ(column(list.List(), 0), QStringList({"Bufala"}));
}

TEST_F(Variants, SavingAVariantDeletedMeanwhileTellsTheUser) {
    Fixture();
    CDlgVarianteArticolo form(nullptr, &db());
    form.SetOperation(eOperationModify);
    // Variant 15 has a NULL category, so it also tests that the entry for all categories is saved
    // back as NULL and not as a code.
    form.SetId(15);
    form.show();
    auto* box =
        qobject_cast<CExtComboBox*>(CDialogItem::Find(&form, CDlgVarianteArticolo::IDC_VARART_CATEGORIA));
    EXPECT_EQ(box->currentText(), QString("*** Tutte ***"));
    // Only the VAT flag is changed, so the stored row should differ in that column alone.
    qobject_cast<QCheckBox*>(CDialogItem::Find(&form, CDlgVarianteArticolo::IDC_VARART_PREZZO_IVATO))
        ->setChecked(false);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT F_PREZZO_IVATO, ID_CATEGORIA FROM ARTICOLO_VARIANTE WHERE ID = 15"),
              QStringList({"0|<null>"}));

    CDlgVarianteArticolo again(nullptr, &db());
    again.SetOperation(eOperationModify);
    again.SetId(14);
    again.show();
    // Deleted after the form has loaded it and before OK, as if another user had done it in
    // between. The save must notice that there is no row left to update.
    sql("DELETE FROM ARTICOLO_VARIANTE WHERE ID = 14");
    click(&again, IDOK);
    // The form stays open after the message, unlike the successful save above, so a lost update is
    // not taken for a saved one.
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              QString("La variante non esiste più: è stata eliminata da un altro utente."));
}
