// The touch counter screen: its layouts, sections and article buttons.
#include "CounterFixture.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CDlgTouchConfigura.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace counter_touch_screen_test {

using namespace counter_test;
using T = CChildDeskTouch;

// Exercises the touch counter screen against a test database. The tests that need layouts,
// sections, buttons or articles insert or update those rows with SQL before opening the screen,
// then act through the grids, the article menu or the layout dialog, and read the outcome back
// from the screen's own controls. A layout selects the sections, a pressed section fills the
// button grid, and a pressed button or a menu entry adds a sale line, with the newest line at row
// 0.
class CounterTouchScreen : public CounterFixture {
protected:
    std::unique_ptr<CChildDeskTouch> screen() {
        return showScreen<CChildDeskTouch>(CChildDeskTouch::IDD, 1200, 800);
    }
    // Hands a click notification for the zero-based `item` straight to the owner, so no mouse
    // position or button geometry is involved. Pending events run before it returns, so the checks
    // that follow see their effects.
    static void press(CDorvoButtonListCtrl& grid, CArrayCtrlOwner& owner, int item) {
        NMARRAYCTRL n;
        n.code = ACN_CLICK;
        n.pArrayCtrl = &grid;
        n.iItem = item;
        n.uState = 1;
        owner.OnArrayCtrlNotify(&n);
        QApplication::processEvents();
    }
};

TEST_F(CounterTouchScreen, WithoutALayoutTheGridsAndTheChoiceAreEmpty) {
    auto d = screen();
    EXPECT_EQ(d->GetComboConfigurazione()->count(), 0);
    // With no layout to choose the id is -1, and the screen must still be ready for a sale.
    EXPECT_EQ(d->GetConfigurazione(), -1);
    EXPECT_EQ(d->GetListaSezioni().GetItemCount(), 0);
    EXPECT_EQ(d->GetListaPulsanti().GetItemCount(), 0);
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
}

TEST_F(CounterTouchScreen, ASectionShowsItsButtonsAndAButtonSellsItsArticleByEan) {
    // Zeta goes in before Bar, so insertion order cannot pass for the order by name checked below.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, PULS_BTN_WIDTH) VALUES (2, 'Zeta', 100)");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, PULS_BTN_WIDTH) VALUES (1, 'Bar', 120)");
    // Both sections have NUMERO 1 but belong to different layouts, so finding a single section
    // shows that the grid is filtered by layout.
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (10, 'Pane e pasta', 1, 1)");
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (11, 'Altro', 1, 2)");
    sql("INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (20, 1, 'A', 'Pasta', 10)");
    sql("INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (21, 2, 'P', 'Pane', 10)");
    // Pane loses its EAN while Pasta keeps 8001, so the two buttons take different ways to their
    // article.
    sql("UPDATE ARTICOLO SET CODICE_EAN = NULL WHERE ID = 'P'");
    auto d = screen();
    // The layouts by name, the first chosen.
    ASSERT_EQ(d->GetComboConfigurazione()->count(), 2);
    EXPECT_EQ(d->GetComboConfigurazione()->itemText(0), "Bar");
    EXPECT_EQ(d->GetConfigurazione(), 1);
    EXPECT_EQ(d->GetListaPulsanti().GetItemWidth(), 120);
    ASSERT_EQ(d->GetListaSezioni().GetItemCount(), 1);
    // No section is preselected: the button grid stays empty until one is pressed.
    EXPECT_EQ(d->GetListaPulsanti().GetItemCount(), 0);
    press(d->GetListaSezioni(), *d, 0);
    ASSERT_EQ(d->GetListaPulsanti().GetItemCount(), 2);
    EXPECT_EQ(d->GetListaPulsanti().GetItemText(1), "Pane");
    // An article with an EAN code is sold by it; one without by its code.
    press(d->GetListaPulsanti(), *d, 0);
    press(d->GetListaPulsanti(), *d, 1);
    ASSERT_EQ(d->GetLista().GetItemCount(), 2);
    // Pasta was pressed first and has moved down to row 1, because Pane was added above it.
    EXPECT_EQ(d->GetLista().GetItemText(1, T::cArticolo), "A");
    EXPECT_EQ(d->GetLista().GetItemText(1, T::cEan), "8001");
    EXPECT_EQ(d->GetLista().GetItemText(0, T::cArticolo), "P");
    // One Pasta at 5.00 plus one Pane at 1.50.
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("6.5"));
    // Another layout: its sections, no buttons.
    d->GetComboConfigurazione()->setCurrentIndex(1);
    // Qt does not emit activated() when the index is set from code, so the user's choice is
    // signalled by hand.
    emit d->GetComboConfigurazione()->activated(1);
    EXPECT_EQ(d->GetConfigurazione(), 2);
    EXPECT_EQ(d->GetListaSezioni().GetItemText(0), "Altro");
    // The buttons of the old layout's section must go, even though no section of the new layout
    // has been pressed.
    EXPECT_EQ(d->GetListaPulsanti().GetItemCount(), 0);
    EXPECT_EQ(d->GetListaPulsanti().GetItemWidth(), 100);
}

TEST_F(CounterTouchScreen, F3ListsPublishedArticlesByCompleteCategoryReadWhenOpened) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('C1', 'Alimentari', 1)");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('C2', 'Bozze', 0)");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C1', F_PUBBLICA = 1, DESCRIZIONE_RIDOTTA = DESCRIZIONE "
        "WHERE ID IN ('A', 'P')");
    // Each of these two articles fails one condition: C is unpublished in a complete category, B
    // is published in an incomplete one. Neither may appear in the menu.
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C1', F_PUBBLICA = 0, DESCRIZIONE_RIDOTTA = DESCRIZIONE WHERE ID = 'C'");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C2', F_PUBBLICA = 1, DESCRIZIONE_RIDOTTA = DESCRIZIONE WHERE ID = 'B'");
    // Codes with brackets of their own, one left open.
    article("X[1]", "Vino", "", "ES", "7", "7");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C1', F_PUBBLICA = 1, DESCRIZIONE_RIDOTTA = 'Vino [rosso]' WHERE ID = 'X[1]'");
    article("Z[2", "Zucchero", "", "ES", "1", "1");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C1', F_PUBBLICA = 1, DESCRIZIONE_RIDOTTA = 'Zucchero' WHERE ID = 'Z[2'");
    auto d = screen();
    // The menu has the screen as its Qt parent and a unique_ptr as owner. Declared after `d`, it
    // is destroyed first and leaves its parent, so it is not deleted twice.
    std::unique_ptr<QMenu> menu(d->CreaMenuArticoli(d.get()));
    const QList<QAction*> voci = menu->actions();
    ASSERT_EQ(voci.size(), 3); // the list, a separator, one category
    EXPECT_EQ(voci[0]->text(), "Mostra lista articoli");
    QMenu* alimentari = voci[2]->menu();
    ASSERT_NE(alimentari, nullptr);
    EXPECT_EQ(alimentari->title(), "Alimentari");
    EXPECT_TRUE(alimentari->isEmpty()); // nothing read before it opens
    // Emitting the signal by hand fills the submenu without opening a popup that would wait for
    // input.
    emit alimentari->aboutToShow();
    QStringList testi;
    for (QAction* a : alimentari->actions())
        testi << a->text();
    EXPECT_EQ(testi, QStringList({"Pane [P]", "Pasta [A]", "Vino [rosso] [X[1]]", "Zucchero [Z[2]"}));
    EXPECT_FALSE(alimentari->actions().at(0)->icon().isNull()); // from the keypad's 16 x 16 strip
    // Entries 1 to 3 are Pasta, Vino and Zucchero. Their labels hold extra or unbalanced brackets,
    // as in "Vino [rosso] [X[1]]", and the exact code must still reach the sale.
    d->EseguiVoceMenuArticoli(alimentari->actions().at(1));
    d->EseguiVoceMenuArticoli(alimentari->actions().at(2));
    d->EseguiVoceMenuArticoli(alimentari->actions().at(3));
    ASSERT_EQ(d->GetLista().GetItemCount(), 3);
    EXPECT_EQ(d->GetLista().GetItemText(2, T::cArticolo), "A");
    EXPECT_EQ(d->GetLista().GetItemText(1, T::cArticolo), "X[1]");
    EXPECT_EQ(d->GetLista().GetItemText(0, T::cArticolo), "Z[2");
    // The screen keeps the menu it built when it loaded.
    ASSERT_NE(d->GetMenuArticoli(), nullptr);
    EXPECT_EQ(d->GetMenuArticoli()->actions().size(), 3);
}

// "...": after Annulla the layout last chosen in the dialog is current, after OK the one the
// screen had stays (the first when the dialog deleted it).
TEST_F(CounterTouchScreen, TheLayoutDialogsLastChoiceCountsOnlyWhenCancelled) {
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (2, 'Pub')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (3, 'Zeta')");
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (10, 'Birre', 1, 2)");
    auto d = screen();
    ASSERT_EQ(d->GetConfigurazione(), 1);
    // The cases share one screen and depend on their order: cancelling makes Pub current, OK on
    // Zeta leaves Pub, and deleting Pub then falls back to Bar.
    const struct {
        const char* chosen;
        bool deleteIt;
        int close;
        long current;
        const char* combo;
    } cases[] = {
        {"Pub", false, IDCANCEL, 2, "Pub"},
        {"Zeta", false, IDOK, 2, "Pub"},
        {"Pub", true, IDOK, 1, "Bar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Set up before the click below, because that click returns only once the dialog has been
        // closed from here.
        whenShown<CDlgTouchConfigura>([this, &c](CDlgTouchConfigura* dlg) {
            const int i = dlg->GetCombo()->findText(QString::fromLatin1(c.chosen));
            dlg->GetCombo()->setCurrentIndex(i);
            emit dlg->GetCombo()->activated(i);
            if (c.deleteIt) {
                // The Yes must be ready before Elimina is clicked, since the confirmation is asked
                // during the click.
                m_boxes.Answer(IDYES);
                click(dlg, CDlgTouchConfigura::IDC_ELIMINA);
            }
            click(dlg, c.close);
        });
        d->GetPulsanteConfigurazione()->click();
        EXPECT_EQ(d->GetConfigurazione(), c.current);
        EXPECT_EQ(d->GetComboConfigurazione()->currentText(), QString::fromLatin1(c.combo));
    }
    EXPECT_EQ(d->GetComboConfigurazione()->count(), 2);
    // The only section, Birre, belonged to Pub; Bar, now current, has none.
    EXPECT_EQ(d->GetListaSezioni().GetItemCount(), 0);
}

} // namespace counter_touch_screen_test
