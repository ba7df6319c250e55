/*
 * Checks the column dialog against a real list control of five columns, one of them fixed and one
 * hidden at the start. The dialog fills its two boxes from the list when it is constructed; the
 * tests select entries, click its buttons, and then read the list again to see what OK applied or
 * Cancel left alone. The first tests click on a dialog that is never run, while the last opens it
 * through the header's menu command and so has to act from a timer.
 */
#include "ListTestSupport.h"

#include "controls/CDlgDorvoListCtrlColumns.h"
#include "platform/MessageBoxResponder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

// Columns 0 "Id" (fixed), 1 "Codice", 2 "Descrizione", 3 "Prezzo" (hidden), 4 "Note".
void Build(CDorvoListCtrl& list) {
    // After the format come two flags: 0 in the first makes Id fixed, 0 in the second starts
    // Prezzo hidden. Columns that leave them out are removable and visible.
    AddColumns(list, {{"Id", T::eInteger, 40, LVCFMT_LEFT, 0},
                      {"Codice", T::eText, 60},
                      {"Descrizione", T::eText, 150},
                      {"Prezzo", T::eEuro, 70, LVCFMT_RIGHT, 1, 0},
                      {"Note", T::eText, 90}});
}

QStringList titles(const QListWidget* box) {
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->item(i)->text();
    return t;
}

// Clears first, so the given rows are the whole selection. Each row must exist, since item()
// returns null outside the box.
void selectOnly(QListWidget* box, std::initializer_list<int> rows) {
    box->clearSelection();
    for (int r : rows)
        box->item(r)->setSelected(true);
}

} // namespace

TEST(CDlgDorvoListCtrlColumns, OffersTheRemovableColumnsInDisplayOrder) {
    CDorvoListCtrl list;
    Build(list);
    // moveSection takes display positions, so logical column 4 is first turned into its place.
    // Note goes from 4 to 1 and pushes the three columns between one place to the right.
    list.GetHeaderCtrl()->moveSection(list.IndexToOrder(4), 1); // display: Id Note Codice Descrizione Prezzo
    CDlgDorvoListCtrlColumns dialog(nullptr, &list);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ordina colonne"));
    EXPECT_EQ(dialog.m_labelAvailable->text(), QStringLiteral("Colonne disponibili"));
    EXPECT_EQ(dialog.m_labelVisible->text(), QStringLiteral("Colonne visibili"));
    EXPECT_EQ(dialog.m_btnCancel->text(), QStringLiteral("Annulla"));
    // Id is fixed, so neither box offers it.
    EXPECT_EQ(titles(dialog.m_listVisible), QStringList({"Note", "Codice", "Descrizione"}));
    EXPECT_EQ(titles(dialog.m_listAvailable), QStringList({"Prezzo"}));
    // Entries keep their logical column numbers whatever the display order: 4 is Note, 1 Codice, 2
    // Descrizione.
    EXPECT_EQ(CDlgDorvoListCtrlColumns::Columns(dialog.m_listVisible), (std::vector<int>{4, 1, 2}));
    EXPECT_FALSE(dialog.m_btnTop->icon().isNull());
}

TEST(CDlgDorvoListCtrlColumns, MovesEntriesAndAppliesTheChosenOrder) {
    CDorvoListCtrl list;
    Build(list);
    CDlgDorvoListCtrlColumns dialog(nullptr, &list);
    QListWidget* visible = dialog.m_listVisible;
    QListWidget* available = dialog.m_listAvailable;

    selectOnly(available, {0});
    QTest::mouseClick(dialog.m_btnShow, Qt::LeftButton);
    // Prezzo stands before Note in the list, but a column shown again is appended at the end of
    // the box.
    EXPECT_EQ(titles(visible), QStringList({"Codice", "Descrizione", "Note", "Prezzo"}));
    EXPECT_EQ(available->count(), 0);

    struct Step {
        QPushButton* button;
        int selected;
        QStringList result;
        int selectedAfter;
    };
    // Each step starts from the order the one before it left, so they cannot be rearranged. The
    // first sends Note from row 2 to the top; Top and Up on row 0, and Down on row 3, meet the
    // edge and change nothing.
    const Step steps[] = {
        {dialog.m_btnTop, 2, {"Note", "Codice", "Descrizione", "Prezzo"}, 0},
        {dialog.m_btnTop, 0, {"Note", "Codice", "Descrizione", "Prezzo"}, 0},
        {dialog.m_btnUp, 0, {"Note", "Codice", "Descrizione", "Prezzo"}, 0},
        {dialog.m_btnDown, 0, {"Codice", "Note", "Descrizione", "Prezzo"}, 1},
        {dialog.m_btnBottom, 1, {"Codice", "Descrizione", "Prezzo", "Note"}, 3},
        {dialog.m_btnDown, 3, {"Codice", "Descrizione", "Prezzo", "Note"}, 3},
        {dialog.m_btnUp, 2, {"Codice", "Prezzo", "Descrizione", "Note"}, 1},
    };
    for (const Step& s : steps) {
        selectOnly(visible, {s.selected});
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(titles(visible), s.result)
            << qPrintable(s.button->objectName()) << " on row " << s.selected;
        // The selection travels with the entry, so a repeated click goes on moving the same
        // column.
        EXPECT_TRUE(visible->item(s.selectedAfter)->isSelected());
        EXPECT_EQ(visible->selectedItems().size(), 1);
    }

    // Two entries cannot move at once.
    {
        CMessageBoxResponder responder;
        selectOnly(visible, {0, 2});
        QTest::mouseClick(dialog.m_btnUp, Qt::LeftButton);
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.Requests()[0].text,
                  QStringLiteral("ATTENZIONE!\n\nImpossibile spostare più colonne contemporaneamente."));
        EXPECT_EQ(responder.Requests()[0].type, MB_ICONEXCLAMATION | MB_OK);
        EXPECT_EQ(titles(visible), QStringList({"Codice", "Prezzo", "Descrizione", "Note"}));
    }

    // Hiding two at once keeps their order.
    selectOnly(visible, {0, 2});
    QTest::mouseClick(dialog.m_btnHide, Qt::LeftButton);
    EXPECT_EQ(titles(available), QStringList({"Codice", "Descrizione"}));
    EXPECT_EQ(titles(visible), QStringList({"Prezzo", "Note"}));

    QTest::mouseClick(dialog.m_btnOK, Qt::LeftButton);
    // The dialog was never executed, so the outcome is read from result() and not from a modal
    // call.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The chosen columns, then the fixed one, the hidden ones last.
    EXPECT_EQ(Order(list), (std::vector<int>{3, 4, 0, 2, 1}));
    EXPECT_EQ(list.GetColumnVisible(1), 0);
    EXPECT_EQ(list.GetColumnVisible(2), 0);
    EXPECT_EQ(list.GetColumnVisible(3), 1);
    // The column shown again gets back its 70 from Build, while a hidden one has width 0.
    EXPECT_EQ(list.GetColumnWidth(3), 70);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
}

TEST(CDlgDorvoListCtrlColumns, CancelChangesNothingAndTheMenuOpensTheDialog) {
    CDorvoListCtrl list;
    Build(list);
    list.EnableColumnMenu(true);
    const std::vector<int> before = Order(list);
    bool shown = false;
    // Queued before the menu command, because that call returns only when the dialog has closed;
    // the shot fires inside its modal loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDlgDorvoListCtrlColumns*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        selectOnly(dialog->m_listVisible, {0});
        // Takes Codice, column 1, out of the visible box. Cancel must drop this, so the list still
        // shows column 1 at the end.
        QTest::mouseClick(dialog->m_btnHide, Qt::LeftButton);
        QTest::mouseClick(dialog->m_btnCancel, Qt::LeftButton);
    });
    list.GetHeaderCtrl()->OnColumnMenuCommand(CDorvoHeaderCtrl::ID_ORDER_COLUMNS, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Order(list), before);
    EXPECT_EQ(list.GetColumnVisible(1), 1);
}
