// What each in-place editor opens with and writes: the number box's decimals and empty
// entries, the combo's cells and data word, the tree combo, the date boxes' formats, and
// the calendar that does not end the edit.
#include "EditableListTestSupport.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "controls/CDorvoListEditableCtrlComboBoxTree.h"
#include "controls/CDorvoListEditableCtrlDateBox.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "platform/CClock.h"
#include "platform/MessageBoxResponder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

// A dialog with one editable column over one row holding `cell`.
struct OneCell {
    OwnerDialog owner;
    // The cell is filled straight away, but the dialog is not shown: a test can still set data
    // words, column flags or onBegin before Show and Open.
    explicit OneCell(T::EType type, T::EEditType kind, const QString& cell, int fmt = LVCFMT_LEFT) {
        AddEditColumn(*owner.list, QStringLiteral("Valore"), type, kind, 150, fmt);
        AddRow(*owner.list, {cell});
    }
    // Gives null both when no editor opens and when the editor is of another type, so one check
    // for null covers both.
    template <class Editor> Editor* Open() { return dynamic_cast<Editor*>(owner.list->EditLabel(0, 0)); }
    // The editor left with Enter; the cell's text after it.
    std::string Commit(QWidget* editor) {
        // The key is sent to the editor itself rather than to the list. The editor may be deleted
        // while events settle, so its pointer must not be used after this call.
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        return S(owner.list->GetItemText(0, 0));
    }
};

} // namespace

TEST(InPlaceEditor, TheNumberBoxOpensWithTheCellsDecimals) {
    OneCell c(T::eDecimal, T::eEditText, QStringLiteral("12.500"), LVCFMT_RIGHT);
    ASSERT_TRUE(c.owner.Show());
    auto* box = c.Open<CDorvoListEditableCtrlNumlEditBox>();
    ASSERT_NE(box, nullptr);
    // The precision is taken from the text of the cell: "12.500" has three digits after the point.
    // No precision is given to the column.
    EXPECT_EQ(box->Get_Precision(), 3);
    // The box shows a decimal comma while the cell stores a point; the commit below must turn it
    // back.
    EXPECT_EQ(S(box->text()), "12,500");
    EXPECT_EQ(box->selectedText(), box->text());
    EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    EXPECT_EQ(box->Get_Precision(), 3);
    EXPECT_EQ(c.Commit(box), "12.500");
    // A letter stays as typed and is refused on Enter with the message; the box stays open.
    CMessageBoxResponder messages;
    box = c.Open<CDorvoListEditableCtrlNumlEditBox>();
    ASSERT_NE(box, nullptr);
    // The whole text is selected on opening, so the letter replaces "12,500" instead of being
    // added to it.
    QTest::keyClick(box, 'a');
    EXPECT_EQ(S(box->text()), "a");
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
    EXPECT_EQ(S(messages.LastText()), "Immettere un numero.");
    // Enter was refused, so the same editor is still there and can be left with Escape.
    EXPECT_EQ(OpenEditors(*c.owner.list).size(), 1u);
    QTest::keyClick(box, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(S(c.owner.list->GetItemText(0, 0)), "12.500");
    // Still one message: leaving with Escape does not check the text again.
    EXPECT_EQ(messages.Count(), 1);
}

// A refused number whose edit ends because its window closes says nothing later, over
// whatever window comes next.
TEST(InPlaceEditor, ARefusedNumberOfAClosedWindowIsNotToldLater) {
    // Declared outside the inner block so that it outlives the dialog and can catch a message that
    // comes after the window is gone.
    CMessageBoxResponder messages;
    {
        OneCell c(T::eDecimal, T::eEditText, QStringLiteral("1.00"), LVCFMT_RIGHT);
        ASSERT_TRUE(c.owner.Show());
        auto* box = c.Open<CDorvoListEditableCtrlNumlEditBox>();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, 'x');
        box->clearFocus(); // the edit ends as its window goes
    }
    // Gives anything still queued by the closed editor the chance to run before the messages are
    // counted.
    Settle();
    EXPECT_EQ(messages.Count(), 0) << S(messages.LastText());
}

TEST(InPlaceEditor, AnEmptiedNumberBoxWritesZeroOrAnEmptyCell) {
    // Written zeros follow the decimals of the old cell: "12.500" gives "0.000" and "3" gives "0".
    // The column type decides between zero and an empty cell.
    const struct {
        T::EType type;
        const char* cell;
        const char* written;
    } cases[] = {
        {T::eDecimal, "12.500", "0.000"}, // keep-empty off: the value, zero
        {T::eNumber, "12.500", ""},       // keep-empty on: an empty cell
        {T::eEuro, "3", "0"},
        {T::eCurrency, "3", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        OneCell c(k.type, T::eEditText, QString::fromLatin1(k.cell));
        ASSERT_TRUE(c.owner.Show());
        auto* box = c.Open<CDorvoListEditableCtrlNumlEditBox>();
        ASSERT_NE(box, nullptr);
        // One Delete is enough, because the box opens with all its text selected.
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(c.Commit(box), k.written);
    }
    // A decimal column whose empty cell means "no value" keeps the emptied cell empty.
    {
        OneCell d(T::eDecimal, T::eEditText, QStringLiteral("12.500"));
        // Set on the column before the editor opens, and it overrides what a decimal column does
        // by default in the table above.
        d.owner.list->GetHeaderCtrl()->GetColumnInfo(0)->m_keepEmpty = true;
        ASSERT_TRUE(d.owner.Show());
        auto* box = d.Open<CDorvoListEditableCtrlNumlEditBox>();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(d.Commit(box), "");
    }
    // An empty cell of a keep-empty column opens empty and stays empty when left alone.
    OneCell c(T::eCurrency, T::eEditText, QString());
    ASSERT_TRUE(c.owner.Show());
    auto* box = c.Open<CDorvoListEditableCtrlNumlEditBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(c.Commit(box), "");
    // The end notice carries an empty text, not a null one: leaving an empty cell with Enter is an
    // accepted edit and not a cancel.
    EXPECT_TRUE(c.owner.Last(LVN_ENDLABELEDIT)->hasText);
}

TEST(InPlaceEditor, TheComboWritesTheItemsCellsAndDataWord) {
    OneCell c(T::eText, T::eEditCombo, QStringLiteral("Beta"));
    // The list passes the new editor as a widget pointer in lParam. The items are added here,
    // during the begin notice, so that they exist when the current item is chosen and the list
    // drops.
    c.owner.onBegin = [&](const NMLVDISPINFO& info) {
        auto* combo =
            dynamic_cast<CDorvoListEditableCtrlComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
        ASSERT_NE(combo, nullptr);
        combo->AddString(QStringLiteral("A"));
        // Item 0 gets a second text in column 2 while column 1 stays empty. The cell receives the
        // filled texts joined by one space, "A C", with no gap for the empty column.
        combo->SetItemText(0, 2, QStringLiteral("C"));
        combo->SetItemData(0, 7);
        combo->AddString(QStringLiteral("Beta"));
        combo->SetItemData(1, 8);
        combo->AddString(QStringLiteral("Gamma"));
        combo->SetItemData(2, 9);
    };
    ASSERT_TRUE(c.owner.Show());
    auto* combo = c.Open<CDorvoListEditableCtrlComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->GetDroppedState()) << "the list opens at once";
    EXPECT_EQ(combo->GetCurSel(), 1) << "the item with the cell's text";
    EXPECT_GE(combo->GetHorizontalExtent(), 6u);
    // Moves from item 1, Beta, to item 0, whose data word is 7.
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Return); // the list closed: the edit ends
    Settle();
    EXPECT_EQ(S(c.owner.list->GetItemText(0, 0)), "A C");
    EXPECT_EQ(c.owner.list->GetItemData(0, 0), 7u);
    const Notice* end = c.owner.Last(LVN_ENDLABELEDIT);
    EXPECT_EQ(end->text, "A C");
    // The notice carries the same text and data word that end up in the cell, so the owner can
    // judge both before they are accepted.
    EXPECT_EQ(end->param, 7);
    // The change notice comes last, after the end notice.
    EXPECT_EQ(c.owner.Codes().back(), LVN_ITEMCHANGED);
    // The drop-down list may have taken the activation, so the dialog is made active again before
    // the next edit.
    ASSERT_TRUE(c.owner.Show());

    // Next time the cell's data word chooses the item.
    combo = c.Open<CDorvoListEditableCtrlComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), 0);
    combo->hidePopup();
    Settle();

    // Nothing chosen is a cancel.
    c.owner.list->SetItemData(0, 0, 0);
    c.owner.list->SetItemText(0, 0, QStringLiteral("Zeta"));
    combo = c.Open<CDorvoListEditableCtrlComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    combo->hidePopup();
    Settle();
    // A null text in the end notice marks the cancel, and the cell keeps "Zeta".
    EXPECT_FALSE(c.owner.Last(LVN_ENDLABELEDIT)->hasText);
    EXPECT_EQ(S(c.owner.list->GetItemText(0, 0)), "Zeta");
}

// Every combo cell as the user works it: a click on the second item of the dropped list and
// Down then Return write that item's text and data word; Escape leaves the cell as it was.
// Qt closes the list before it makes the clicked item current: the edit ends after that.
TEST(InPlaceEditor, TheComboCellsWriteTheItemTheUserChose) {
    enum Action { eClick, eDownReturn, eEscape };
    // Each row gives the editor kind, the user's action, and the text and data word expected
    // afterwards. The cell starts as Alfa with 7, so the Escape rows expect the starting values.
    const struct {
        T::EEditType kind;
        Action action;
        const char* text;
        DWORD data;
    } cases[] = {
        {T::eEditCombo, eClick, "Beta", 8},          {T::eEditCombo, eDownReturn, "Beta", 8},
        {T::eEditCombo, eEscape, "Alfa", 7},         {T::eEditTreeCombo, eClick, "Beta", 8},
        {T::eEditTreeCombo, eDownReturn, "Beta", 8}, {T::eEditTreeCombo, eEscape, "Alfa", 7},
    };
    const char* names[] = {"Alfa", "Beta", "Gamma"};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " action " << k.action);
        OneCell c(T::eText, k.kind, QStringLiteral("Alfa"));
        c.owner.list->SetItemData(0, 0, 7);
        // The same handler serves both kinds and finds out from the editor's type how to fill it.
        // Alfa, Beta and Gamma get the data words 7, 8 and 9 in either case.
        c.owner.onBegin = [&](const NMLVDISPINFO& info) {
            auto* editor = reinterpret_cast<QWidget*>(info.item.lParam);
            if (auto* tree = dynamic_cast<CDorvoListEditableCtrlComboBoxTree*>(editor)) {
                for (int i = 0; i < 3; ++i)
                    tree->SetItemData(tree->AddPath(QString::fromLatin1(names[i])), DWORD(7 + i));
            } else if (auto* combo = dynamic_cast<CDorvoListEditableCtrlComboBox*>(editor)) {
                for (int i = 0; i < 3; ++i)
                    combo->SetItemData(combo->AddString(QString::fromLatin1(names[i])), DWORD(7 + i));
            }
        };
        ASSERT_TRUE(c.owner.Show());
        // CExtComboBox is the type both editors can be cast to, so the steps below need no
        // separate code for each.
        auto* combo = dynamic_cast<CExtComboBox*>(c.owner.list->EditLabel(0, 0));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->GetDroppedState());
        // The dropped list: the combo's view or the tree.
        QAbstractItemView* view = combo->view();
        // A model index is valid only for views of its own model, so it is taken again from the
        // tree's model when the tree is the list being shown.
        QModelIndex second = view->model()->index(1, 0);
        if (auto* tree = dynamic_cast<CDorvoListEditableCtrlComboBoxTree*>(combo)) {
            view = &tree->GetTreeCtrl();
            second = view->model()->index(1, 0);
        }
        // The position of an item can be clicked only once the list is on screen, which may take a
        // few turns of the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 5000));
        switch (k.action) {
        case eClick: {
            // The list ignores a release too soon after it opened, as a double click.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            const QPoint at = view->visualRect(second).center();
            // The pointer is moved over the item first, as a real user's would be before the
            // click.
            QTest::mouseMove(view->viewport(), at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case eDownReturn:
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
            break;
        case eEscape:
            // Down first moves the highlight to Beta, so a wrong commit on Escape would show up as
            // Beta in the cell.
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Escape);
            break;
        }
        // The edit ends some time after the list closes, so the test waits for the editor to
        // disappear instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenEditors(*c.owner.list).empty(); }, 5000));
        Settle();
        EXPECT_EQ(S(c.owner.list->GetItemText(0, 0)), k.text);
        EXPECT_EQ(c.owner.list->GetItemData(0, 0), k.data);
        const Notice* end = c.owner.Last(LVN_ENDLABELEDIT);
        ASSERT_NE(end, nullptr);
        // Text is present for the two choosing actions and null for Escape.
        EXPECT_EQ(end->hasText, k.action != eEscape);
    }
}

TEST(InPlaceEditor, TheTreeComboWritesTheNodeAndItsDataWord) {
    OneCell c(T::eText, T::eEditTreeCombo, QString());
    // The cell has no text, so the data word 12 is all there is to find the starting node by.
    c.owner.list->SetItemData(0, 0, 12);
    c.owner.onBegin = [&](const NMLVDISPINFO& info) {
        auto* tree =
            dynamic_cast<CDorvoListEditableCtrlComboBoxTree*>(reinterpret_cast<QWidget*>(info.item.lParam));
        ASSERT_NE(tree, nullptr);
        // The backslash separates the levels of a path. Both paths share the parent Ricavi, and
        // the data word goes to the node that AddPath returns, the last one.
        tree->SetItemData(tree->AddPath(QStringLiteral("Ricavi\\Vendite")), 11);
        tree->SetItemData(tree->AddPath(QStringLiteral("Ricavi\\Servizi")), 12);
    };
    ASSERT_TRUE(c.owner.Show());
    auto* tree = c.Open<CDorvoListEditableCtrlComboBoxTree>();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->GetDroppedState());
    EXPECT_EQ(S(tree->GetSelectedPath()), "Ricavi\\Servizi") << "the node with the cell's data word";
    // Up in the tree, then Enter: the tree closes and the edit ends.
    QTest::keyClick(&tree->GetTreeCtrl(), Qt::Key_Up);
    QTest::keyClick(&tree->GetTreeCtrl(), Qt::Key_Return);
    Settle();
    // The cell gets the name of the node alone, "Vendite", without the parent's part of the path.
    EXPECT_EQ(S(c.owner.list->GetItemText(0, 0)), "Vendite");
    EXPECT_EQ(c.owner.list->GetItemData(0, 0), 11u);
    EXPECT_EQ(c.owner.Last(LVN_ENDLABELEDIT)->param, 11);
    EXPECT_TRUE(OpenEditors(*c.owner.list).empty());
}

TEST(InPlaceEditor, DateBoxesWriteTheirFormats) {
    // The clock is fixed at 6 May 2024, 07:08:09, so the boxes that fill an empty cell with the
    // current time write a known text.
    CClock::SetNow(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    // A plain date box drops the time: "03/04/2024 10:20:30" is written as "03/04/2024". A time
    // box puts the date 30/12/1899 in front of the time. Empty cells stay empty in the kinds that
    // allow it, while the others write the fixed date.
    const struct {
        T::EEditType kind;
        const char* cell;
        const char* written;
    } cases[] = {
        {T::eEditDateOrEmpty, "03/04/2024", "03/04/2024"},
        {T::eEditDateOrEmpty, "", ""},
        {T::eEditDate, "03/04/2024 10:20:30", "03/04/2024"},
        {T::eEditDate, "", "06/05/2024"},
        {T::eEditTimeOrEmpty, "", ""},
        {T::eEditTimeOrEmpty, "10:20:30", "30/12/1899 10:20:30"},
        {T::eEditTime, "10:20:30", "30/12/1899 10:20:30"},
        {T::eEditDateTimeOrEmpty, "03/04/2024 10:20:30", "03/04/2024 10:20:30"},
        {T::eEditDateTime, "", "06/05/2024 07:08:09"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + k.cell);
        OneCell c(T::eText, k.kind, QString::fromLatin1(k.cell));
        ASSERT_TRUE(c.owner.Show());
        auto* box = c.Open<CDorvoListEditableCtrlDateBox>();
        ASSERT_NE(box, nullptr);
        // The check box stands for "has a value", so it must exist in just the three kinds that
        // accept an empty cell.
        EXPECT_EQ(box->GetCheckBox() != nullptr, k.kind == T::eEditDateOrEmpty ||
                                                     k.kind == T::eEditTimeOrEmpty ||
                                                     k.kind == T::eEditDateTimeOrEmpty);
        EXPECT_EQ(c.Commit(box), k.written);
    }

    // Clearing the check box leaves no value; ticking it gives today.
    OneCell c(T::eDate, T::eEditDateOrEmpty, QStringLiteral("03/04/2024"));
    ASSERT_TRUE(c.owner.Show());
    auto* box = c.Open<CDorvoListEditableCtrlDateBox>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->GetCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(box->IsNull());
    EXPECT_TRUE(box->hasFocus()) << "the check box does not take the focus";
    QTest::mouseClick(box->GetCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(box->IsNull());
    // The third click clears the value again: the clicks go from ticked to clear, ticked and
    // clear, and the commit writes an empty cell.
    QTest::mouseClick(box->GetCheckBox(), Qt::LeftButton);
    EXPECT_EQ(c.Commit(box), "");
    // The fixed time is shared beyond this test, so the real clock is put back for those that
    // follow.
    CClock::Reset();
}

TEST(InPlaceEditor, OpeningTheCalendarDoesNotEndTheEdit) {
    OneCell c(T::eDate, T::eEditDate, QStringLiteral("03/04/2024"));
    ASSERT_TRUE(c.owner.Show());
    auto* box = c.Open<CDorvoListEditableCtrlDateBox>();
    ASSERT_NE(box, nullptr);
    // Clicks 6 pixels in from the right edge at half height, where the box has its drop-down
    // button.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 6, box->height() / 2));
    // The calendar sits inside a pop-up, so it is that top-level window whose visibility matters.
    QWidget* calendar = box->calendarWidget()->window();
    ASSERT_TRUE(calendar->isVisible());
    Settle();
    // With only the begin notice recorded, the focus moving to the calendar was not taken as
    // leaving the editor.
    EXPECT_EQ(c.owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT})) << "the edit goes on";
    // A day chosen in the calendar: the calendar closes, the box keeps the focus.
    box->calendarWidget()->setSelectedDate(QDate(2024, 4, 20));
    // Setting the date does not emit this signal by itself, so it is emitted by hand, as happens
    // when a user picks a day.
    emit box->calendarWidget()->activated(QDate(2024, 4, 20));
    Settle();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(c.owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
    // The day chosen in the calendar reaches the cell on Enter, not when the calendar closes.
    EXPECT_EQ(c.Commit(box), "20/04/2024");
}

TEST(InPlaceEditor, TheTextBoxes) {
    OneCell single(T::eText, T::eEditText, QStringLiteral("riga"), LVCFMT_CENTER);
    ASSERT_TRUE(single.owner.Show());
    auto* box = single.Open<CDorvoListEditableCtrlEditBox>();
    ASSERT_NE(box, nullptr);
    // All the text is selected on opening, so the paste below replaces "riga".
    EXPECT_EQ(box->textCursor().selectedText(), QStringLiteral("riga"));
    const int cellHeight = single.owner.list->visualRect(single.owner.list->model()->index(0, 0)).height();
    // The editor is one pixel lower than its row: a row of 21 pixels gives a box of 20.
    EXPECT_EQ(box->height(), cellHeight - 1);
    EXPECT_EQ(box->font(), single.owner.list->font());
    QGuiApplication::clipboard()->setText(QStringLiteral("prima\nseconda"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The line break in the pasted text becomes a space instead of cutting the text or starting a
    // second line.
    EXPECT_EQ(single.Commit(box), "prima seconda") << "one line stays one line";

    OneCell multi(T::eText, T::eEditMultiline, QStringLiteral("testo"));
    ASSERT_TRUE(multi.owner.Show());
    box = multi.Open<CDorvoListEditableCtrlEditBox>();
    ASSERT_NE(box, nullptr);
    // The multi-line box is five single boxes high, so a row of 21 pixels gives 5 * 20 = 100.
    EXPECT_EQ(box->height(), 5 * (cellHeight - 1));
    // Enter commits the multi-line box as well, without adding a line break to the text.
    EXPECT_EQ(multi.Commit(box), "testo");
}
