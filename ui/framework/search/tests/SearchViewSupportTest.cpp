// The search views' shared pieces: a selector put on its placeholder by the data exchange,
// the floating pane tied to a push-like button, the row commands' enabling and the colours.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/search/SearchViewSupport.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace search_view_support_test {

// A selector over the PROVINCIA table, used to follow the data exchange from the placeholder to
// the stored id. The remaining tests work on real widgets: they move the activation between MDI
// windows, click buttons and drive an open menu, then read back visibility, position and colour.
// Since activation and popups pass through the event loop, the order of the calls and the
// processing of events matter.
class ProvinciaSelect : public CDorvoAutoChildComboSelect {
public:
    ProvinciaSelect() : CDorvoAutoChildComboSelect(nullptr, nullptr) {
        SetTableName("PROVINCIA");
        SetDataColumnName("ID");
        AddColumn(200, CDorvoAutoComboBox::alignLeft, "NOME");
        SetTableSort("ID");
        EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);
    }
};

// A view with a placeholder 361 (or none) in its layout.
struct View : QWidget {
    explicit View(bool withPlaceholder) {
        auto* layout = new QVBoxLayout(this);
        if (withPlaceholder) {
            placeholder = new QLabel(QStringLiteral("segnaposto"), this);
            CDialogItem::SetID(placeholder, 361);
            layout->addWidget(placeholder);
        }
    }
    // Points to nothing valid once a selector has taken the placeholder's id, so the test watches
    // the label through a QPointer.
    QLabel* placeholder = nullptr;
};

} // namespace search_view_support_test

using namespace search_view_support_test;

TEST(SearchViewSupport, TheSelectorTakesThePlaceholderWithItsIdAndStoresAndShowsItsChoice) {
    CTestDatabase db;
    // The table is emptied first so that ids 1 and 2 belong to the rows inserted here.
    db.db().ExecuteSQL("DELETE FROM PROVINCIA");
    db.db().ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (1, 'Torino', 'TO')");
    db.db().ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (2, 'Bari', 'BA')");
    View view(true);
    auto* selector = new ProvinciaSelect;
    QPointer<QLabel> placeholder = view.placeholder;
    // False makes this exchange a load, from the selector's id to the control; true, further down,
    // makes it a store.
    CDataExchange load(&view, false);
    SearchViewSupport::DDX_ChildSelect(&load, &view, &db.db(), 361, selector);
    EXPECT_TRUE(placeholder.isNull());
    EXPECT_EQ(CDialogItem::Find(&view, 361), selector);
    EXPECT_TRUE(view.isAncestorOf(selector));
    // The rows can be read only after the first exchange, which gives the selector its database.
    ASSERT_TRUE(selector->Load());

    // Load shows the id set; store keeps the user's choice.
    selector->SetID(2);
    // The selector exists by now, so this call only shows the id set: 2 selects Bari.
    SearchViewSupport::DDX_ChildSelect(&load, &view, &db.db(), 361, selector);
    EXPECT_EQ(selector->GetSelectedLBText(0), "Bari");
    // Moving the combo's selection does not touch the id: it stays 2 until the storing exchange
    // takes over the choice, 1.
    selector->SetCurSel(selector->FindItem(1));
    EXPECT_EQ(selector->GetID(), 2);
    CDataExchange store(&view, true);
    SearchViewSupport::DDX_ChildSelect(&store, &view, &db.db(), 361, selector);
    EXPECT_EQ(selector->GetID(), 1);
    EXPECT_EQ(selector->GetDatabase(), &db.db());
}

TEST(SearchViewSupport, WithoutPlaceholderTheSelectorStaysWhereItWasMade) {
    CTestDatabase db;
    View view(false);
    auto* selector = new ProvinciaSelect;
    CDataExchange load(&view, false);
    SearchViewSupport::DDX_ChildSelect(&load, &view, &db.db(), 361, selector);
    EXPECT_NE(CDialogItem::GetID(selector), 361);
    EXPECT_EQ(CDialogItem::Find(&view, 361), nullptr);
    // A null placeholder gives false even when the child is asked to take its id.
    EXPECT_FALSE(SearchViewSupport::ReplacePlaceHolder(&view, nullptr, selector, true));
}

TEST(SearchViewSupport, TheFloatingPaneFollowsItsButtonAndTheViewsActivation) {
    QMdiArea area;
    area.resize(800, 600);
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* button = new QPushButton(QStringLiteral("Totali"), view);
    layout->addWidget(button);
    layout->addStretch();
    auto* other = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(view);
    QMdiSubWindow* otherFrame = area.addSubWindow(other);
    // The pane has no parent here; the QPointer tells at the end whether it was destroyed.
    QPointer<QWidget> pane = new QWidget;
    pane->resize(200, 80);
    auto* floating = new CFloatingPane(view, button, pane);
    area.show();
    frame->show();
    otherFrame->show();
    area.setActiveSubWindow(frame);
    // Lets the pending show and activation events arrive. The pane stays hidden although the view
    // is active, because its button is not pressed.
    QApplication::processEvents();
    EXPECT_FALSE(pane->isVisible());

    button->click(); // pressed: under the button's right edge
    ASSERT_TRUE(pane->isVisible());
    // This point lies one pixel past the button's last column and row. QRect counts its right edge
    // inclusively, hence the + 1 on x, while the pane's top starts exactly at y.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    EXPECT_EQ(pane->frameGeometry().topRight().x() + 1, corner.x());
    EXPECT_EQ(pane->frameGeometry().top(), corner.y());

    area.setActiveSubWindow(otherFrame); // the view deactivated
    QApplication::processEvents();
    EXPECT_FALSE(pane->isVisible());
    // The button stayed pressed while the other window was active, so the pane returns without
    // another click.
    area.setActiveSubWindow(frame); // and back
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());

    button->click(); // released
    EXPECT_FALSE(pane->isVisible());
    // With the button released, leaving the view and coming back must not bring the pane up again.
    area.setActiveSubWindow(otherFrame);
    area.setActiveSubWindow(frame);
    QApplication::processEvents();
    EXPECT_FALSE(pane->isVisible());

    (void)floating;
    // Deleting the frame deletes the view inside it, and the parentless pane must go as well.
    delete frame; // closed with the view
    EXPECT_TRUE(pane.isNull());
}

TEST(SearchViewSupport, RowCommandsAndFieldColours) {
    QWidget view;
    QPushButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(&view);
        CDialogItem::SetID(buttons[i], 100 + i);
    }
    // The flags alternate so that a command wired to its neighbour's button would be noticed;
    // buttons[i] has id 100 + i.
    SearchViewSupport::AbilitaPulsanti(&view, true, false, true, false);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
    EXPECT_FALSE(buttons[3]->isEnabled());

    QLabel field(&view);
    // Read before any painting, since None must bring back this colour. None comes last in the
    // table, so it has to undo a colour really set.
    const QColor plain = field.palette().color(QPalette::Base);
    const struct {
        SearchViewSupport::EFieldClass kind;
        QColor colour;
    } classes[] = {{SearchViewSupport::EFieldClass::MandatorySelection, QColor(235, 231, 254)},
                   {SearchViewSupport::EFieldClass::OptionalSelection, QColor(230, 247, 179)},
                   {SearchViewSupport::EFieldClass::OptionalEdit, QColor(193, 253, 157)},
                   {SearchViewSupport::EFieldClass::None, plain}};
    for (const auto& c : classes) {
        SearchViewSupport::PaintField(&field, c.kind);
        EXPECT_EQ(field.palette().color(QPalette::Base), c.colour);
    }
}

TEST(SearchViewSupport, ThePopupHangsRightAlignedUnderItsPressedButton) {
    QWidget view;
    view.resize(400, 200);
    auto* button = new QPushButton(QStringLiteral("Stampa"), &view);
    // With no layout the geometry is fixed: the corner is at x 350, y 60 in the view.
    button->setGeometry(250, 20, 100, 40);
    view.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Stampa lista"));
    QAction* second = menu.addAction(QStringLiteral("Stampa schede"));
    bool down = false;
    QRect shown;
    // PopupUnderButton returns only when the menu closes, so the checks made while it is open are
    // queued beforehand and run from the menu's own event loop. Without the Return key sent here
    // the call would keep waiting.
    QTimer::singleShot(0, [&] {
        down = button->isDown();
        shown = menu.geometry();
        // The second action is made active so that the result proves which one was chosen, not
        // merely that one was.
        menu.setActiveAction(second);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_EQ(SearchViewSupport::PopupUnderButton(&menu, button), second);
    EXPECT_TRUE(down);
    EXPECT_FALSE(button->isDown());
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    EXPECT_EQ(shown.right() + 1, corner.x());
    EXPECT_EQ(shown.top(), corner.y());
}
