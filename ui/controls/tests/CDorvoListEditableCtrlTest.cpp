// The editable list's protocol with a recording owner dialog: which editor each edit kind
// and data type opens, the notices of every way an edit ends, the dialog's keys, adding
// and deleting rows, navigation, the command band, and the editors without a window.
#include "EditableListTestSupport.h"

#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoHeaderFilterEdit.h"
#include "controls/CDorvoListCtrlEditData.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "controls/CDorvoListEditableCtrlComboBoxTree.h"
#include "controls/CDorvoListEditableCtrlDateBox.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"

#include "platform/MessageBox.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

// Names the editor's class, so that a failed comparison prints a readable word. The tree box is
// tested before the plain combo box, so that a tree box that also is a combo box still answers
// "tree". A null editor gives "none". A class not listed gives "other", which no table row
// expects, so it fails the test.
std::string editorKind(QWidget* editor) {
    if (!editor)
        return "none";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlEditBox*>(editor))
        return box->IsMultiLine() ? "text5" : "text";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(editor))
        return box->IsKeepEmpty() ? "number-keep-empty" : "number";
    if (dynamic_cast<CDorvoListEditableCtrlComboBoxTree*>(editor))
        return "tree";
    if (dynamic_cast<CDorvoListEditableCtrlComboBox*>(editor))
        return "combo";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlDateBox*>(editor))
        return box->IsTimeFormat() ? "time" : "date";
    return "other";
}

} // namespace

// Runs EditLabel once for each pair of edit kind and data type. With the plain text kind the data
// type decides: eText opens a text box, eDecimal a number box, eDate nothing. A numeric type
// outweighs the multi-line kind, so eEditMultiline with eLire still gives "number". The combo,
// date and time kinds open their own editors.
TEST(CDorvoListEditableCtrl, EditKindAndDataTypeChooseTheEditor) {
    const struct {
        T::EEditType kind;
        T::EType type;
        const char* editor;
    } cases[] = {
        {T::eEditText, T::eText, "text"},
        {T::eEditMultiline, T::eTextAlt, "text5"},
        {T::eEditText, T::eInteger, "number"},
        {T::eEditText, T::eDecimal, "number"},
        {T::eEditMultiline, T::eLire, "number"},
        {T::eEditText, T::eEuro, "number"},
        {T::eEditText, T::ePercent, "number"},
        {T::eEditText, T::eNumber, "number-keep-empty"},
        {T::eEditMultiline, T::eCurrency, "number-keep-empty"},
        {T::eEditText, T::eDate, "none"},
        {T::eEditText, T::eDateTime, "none"},
        {T::eEditText, T::eTime, "none"},
        {T::eEditText, T::eAny, "none"},
        {T::eEditText, T::eCheckBox, "none"},
        {T::eEditCombo, T::eText, "combo"},
        {T::eEditTreeCombo, T::eText, "tree"},
        {T::eEditDateOrEmpty, T::eDate, "date"},
        {T::eEditDate, T::eDate, "date"},
        {T::eEditTimeOrEmpty, T::eTime, "time"},
        {T::eEditTime, T::eTime, "time"},
        {T::eEditDateTimeOrEmpty, T::eDateTime, "date"},
        {T::eEditDateTime, T::eDateTime, "date"},
        {T::eEditNone, T::eText, "none"},
        {static_cast<T::EEditType>(14), T::eText, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " x " + std::to_string(c.type));
        // A new dialog for each case, so that neither notices nor an open editor carry over to the
        // next one.
        OwnerDialog owner;
        AddEditColumn(*owner.list, QStringLiteral("A"), c.type, c.kind);
        AddRow(*owner.list, {QString()});
        // The window must be shown before the edit, because isVisible() and hasFocus() below can
        // be true just in a shown window.
        ASSERT_TRUE(owner.Show());
        QWidget* editor = owner.list->EditLabel(0, 0);
        EXPECT_EQ(editorKind(editor), c.editor);
        // Pairs without an editor stop here. The owner must not have heard of the attempt, since a
        // begin notice without an edit would leave it waiting for an end.
        if (!editor) {
            EXPECT_TRUE(owner.notices.empty()) << "no editor, no notice";
            continue;
        }
        ASSERT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
        EXPECT_EQ(owner.notices[0].param, reinterpret_cast<LPARAM>(editor)) << "the owner gets the editor";
        EXPECT_EQ(owner.notices[0].mask, LVIF_TEXT | LVIF_PARAM);
        EXPECT_EQ(editor->parentWidget(), owner.list->viewport());
        EXPECT_TRUE(editor->isVisible());
        // An editor that drops down a popup may lose the focus to it, so an active popup counts as
        // well.
        EXPECT_TRUE(editor->hasFocus() || QApplication::activePopupWidget());
        EXPECT_EQ(OpenEditors(*owner.list).size(), 1u);
        // Taking the focus away ends the edit. The check for leftover editors comes after
        // Settle(), when pending work has run.
        owner.list->setFocus();
        Settle();
        EXPECT_TRUE(OpenEditors(*owner.list).empty()) << "the view deleted the editor";
    }
    // Out of range: nothing.
    OwnerDialog owner;
    // This list gets a column but no row, so row 0 is already out of range. Column 5 fails on both
    // counts.
    AddEditColumn(*owner.list, QStringLiteral("A"), T::eText, T::eEditText);
    ASSERT_TRUE(owner.Show());
    EXPECT_EQ(owner.list->EditLabel(0, 0), nullptr);
    EXPECT_EQ(owner.list->EditLabel(0, 5), nullptr);
    EXPECT_TRUE(owner.notices.empty());
}

// Crosses three editors with six ways of ending an edit, eighteen runs in all, and checks the
// notices, the cell's text and the focus after each. The owner's answers have opposite senses: 1
// to the begin notice refuses the edit, while 0 to the end notice refuses the new text.
TEST(CDorvoListEditableCtrl, EveryWayOfEndingAnEditReportsInOrder) {
    enum class Way { RefusedAtBegin, EndAnsweredZero, Escape, Enter, Tab, ClickElsewhere };
    struct EditorCase {
        const char* name;
        T::EType type;
        T::EEditType kind;
        const char* cell;
        // Changes the value in the open editor. The text and number cases type without clearing
        // first, and the new text must replace the old: "vecchio" becomes "nuovo", not a mix of
        // the two.
        std::function<void(QWidget*)> change;
        // The text expected in the end notice and, after a commit, in the cell. It can differ from
        // the keys typed: "7,25" with a decimal comma is written as "7.250", with a point and
        // three decimals.
        const char* written;
    };
    const EditorCase editors[] = {
        {"text", T::eText, T::eEditText, "vecchio",
         [](QWidget* e) { QTest::keyClicks(e, QStringLiteral("nuovo")); }, "nuovo"},
        {"number", T::eDecimal, T::eEditText, "12.500",
         [](QWidget* e) { QTest::keyClicks(e, QStringLiteral("7,25")); }, "7.250"},
        {"date", T::eDate, T::eEditDate, "01/02/2024",
         [](QWidget* e) { static_cast<CDorvoListEditableCtrlDateBox*>(e)->setDate(QDate(2024, 3, 15)); },
         "15/03/2024"},
    };
    const Way ways[] = {Way::RefusedAtBegin, Way::EndAnsweredZero, Way::Escape, Way::Enter, Way::Tab,
                        Way::ClickElsewhere};
    for (const EditorCase& ed : editors) {
        for (Way way : ways) {
            SCOPED_TRACE(std::string(ed.name) + " way " + std::to_string(static_cast<int>(way)));
            OwnerDialog owner;
            // A first column that cannot be edited puts the edited cell at row 0, column 1. The
            // two numbers differ, so a notice that swapped row and column would be caught.
            AddEditColumn(*owner.list, QStringLiteral("Codice"), T::eText, T::eEditNone);
            AddEditColumn(*owner.list, QStringLiteral("Valore"), ed.type, ed.kind);
            AddRow(*owner.list, {QStringLiteral("R0"), QString::fromUtf8(ed.cell)});
            ASSERT_TRUE(owner.Show());
            // The answers are set before EditLabel, because the begin notice is sent while that
            // call runs.
            if (way == Way::RefusedAtBegin)
                owner.answers[LVN_BEGINLABELEDIT] = 1;
            if (way == Way::EndAnsweredZero)
                owner.answers[LVN_ENDLABELEDIT] = 0;
            // A QPointer turns null when its widget is destroyed. That lets the test see the
            // editor's deletion below without touching a dangling pointer.
            QPointer<QWidget> editor = owner.list->EditLabel(0, 1);
            if (way == Way::RefusedAtBegin) {
                EXPECT_EQ(editor, nullptr);
                Settle();
                EXPECT_TRUE(OpenEditors(*owner.list).empty()) << "the refused editor is gone";
                EXPECT_TRUE(owner.list->hasFocus()) << "the list has the focus back";
                EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
                continue;
            }
            ASSERT_NE(editor, nullptr);
            // Copied, not referenced, because more notices are added to the list while the edit
            // goes on.
            const Notice begin = owner.notices.at(0);
            EXPECT_EQ(begin.row, 0);
            EXPECT_EQ(begin.column, 1);
            EXPECT_TRUE(begin.hasText);
            EXPECT_EQ(begin.text, ed.cell);
            // The begin notice carries the true length of the cell's text: 7 for "vecchio", 6 for
            // "12.500", 10 for the date.
            EXPECT_EQ(begin.length, static_cast<int>(std::string(ed.cell).size()));
            ed.change(editor);
            // Enter and EndAnsweredZero share the default branch. Both press Return, and they
            // differ just in the owner's answer to the end notice.
            switch (way) {
            case Way::Escape:
                QTest::keyClick(editor, Qt::Key_Escape);
                break;
            case Way::Tab:
                QTest::keyClick(editor, Qt::Key_Tab);
                break;
            case Way::ClickElsewhere:
                QTest::mouseClick(owner.other, Qt::LeftButton);
                break;
            default:
                QTest::keyClick(editor, Qt::Key_Return);
                break;
            }
            Settle();
            EXPECT_EQ(editor, nullptr) << "the editor deleted itself";
            EXPECT_FALSE(owner.wasAccepted || owner.wasRejected);
            // Enter, Tab and a click elsewhere commit. Escape and an end notice answered with 0 do
            // not, and then no LVN_ITEMCHANGED follows. An owner can therefore take that notice as
            // proof that the cell was written.
            const bool committed = way != Way::Escape && way != Way::EndAnsweredZero;
            const std::vector<int> expected =
                committed ? std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_ITEMCHANGED}
                          : std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT};
            EXPECT_EQ(owner.Codes(), expected);
            const Notice* end = owner.Last(LVN_ENDLABELEDIT);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->row, 0);
            EXPECT_EQ(end->column, 1);
            EXPECT_EQ(end->mask, LVIF_TEXT | LVIF_PARAM);
            // The end notice no longer hands out the editor: param is 0 here, while the begin
            // notice carries the editor's pointer.
            EXPECT_EQ(end->param, 0);
            // A missing text is how the owner tells a cancel from a commit. EndAnsweredZero
            // belongs to the other branch: the owner was offered the new text and turned it down.
            if (way == Way::Escape) {
                EXPECT_FALSE(end->hasText) << "cancelled: no text";
                EXPECT_EQ(end->length, 0);
            } else {
                EXPECT_TRUE(end->hasText);
                EXPECT_EQ(end->text, ed.written);
                // For these editors the end notice's length is 255 whatever the text, "nuovo" as
                // well as "7.250". An owner must not read it as the number of characters.
                EXPECT_EQ(end->length, 255);
            }
            // After a refusal or a cancel the cell must hold its old text exactly, so for the
            // number case "12.500" and not a reformatted value.
            EXPECT_EQ(S(owner.list->GetItemText(0, 1)), committed ? ed.written : ed.cell);
            if (committed) {
                const Notice* changed = owner.Last(LVN_ITEMCHANGED);
                EXPECT_EQ(changed->row, 0);
                EXPECT_EQ(changed->column, 1);
                EXPECT_EQ(changed->mask, LVIF_TEXT | LVIF_PARAM);
            }
            // The list takes the focus back after a key ends the edit. After a click elsewhere it
            // must leave the focus where the user put it.
            if (way == Way::ClickElsewhere)
                EXPECT_TRUE(owner.other->hasFocus());
            else
                EXPECT_TRUE(owner.list->hasFocus());
        }
    }
}

// Three edits in turn on the same cell and dialog: one cancelled, one ended with Enter, one ended
// by clicking OK. The dialog's flags are checked after each, since a key that slipped through the
// editor would close the dialog and lose the rest of the user's work.
TEST(CDorvoListEditableCtrl, EnterAndEscapeNeverCloseTheDialogAndOkCommitsTheEditFirst) {
    OwnerDialog owner;
    AddEditColumn(*owner.list, QStringLiteral("Nota"), T::eText, T::eEditText);
    AddRow(*owner.list, {QStringLiteral("prima")});
    ASSERT_TRUE(owner.Show());

    QWidget* editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(owner.wasRejected) << "Escape in the editor is the editor's";
    Settle();

    editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("seconda"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(owner.wasAccepted) << "Enter in the editor is the editor's";
    // The text is in the cell as soon as the key press returns, before Settle() runs.
    EXPECT_EQ(S(owner.list->GetItemText(0, 0)), "seconda");
    Settle();

    editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("terza"));
    // The editor is still open with "terza" typed when OK is clicked. The click takes the focus
    // from the editor, which commits the text, and acceptedRow shows what the row held when the
    // dialog was accepted.
    QTest::mouseClick(owner.ok, Qt::LeftButton);
    EXPECT_TRUE(owner.wasAccepted);
    EXPECT_EQ(owner.acceptedRow, QStringList{QStringLiteral("terza")})
        << "the edit was written before OK ran";
}

// Runs the gestures that edit, add or delete in the other tests against a list whose edit mode is
// off, and expects no editor, no notice and no change to the rows.
TEST(CDorvoListEditableCtrl, WithEditModeOffNothingOpens) {
    OwnerDialog owner(false, true);
    AddEditColumn(*owner.list, QStringLiteral("A"), T::eText, T::eEditText);
    AddEditColumn(*owner.list, QStringLiteral("B"), T::eText, T::eEditText);
    AddRow(*owner.list, {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(owner.Show());
    CDorvoListEditableCtrl& list = *owner.list;
    EXPECT_FALSE(list.CanEdit());
    EXPECT_EQ(list.EditLabel(0, 0), nullptr);

    list.SelectItem(0, true);
    const QPoint cell = list.visualRect(list.model()->index(0, 0)).center();
    // Two clicks on one cell, because the second, on the current cell, is the one that opens an
    // editor in edit mode.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_F2);
    QTest::keyClick(&list, Qt::Key_F6);
    // The selection is cleared first, because a double click on empty space adds a row just when
    // no row is selected.
    list.UnselectAllItems();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(10, list.viewport()->height() - 5));
    EXPECT_TRUE(OpenEditors(list).empty());
    EXPECT_TRUE(owner.notices.empty());
    // The row count shows that neither F2 nor the double click added a row, and the missing
    // strike-out that F6 marked nothing.
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_FALSE(list.IsItemStrikeOut(0));

    // Editable but not in edit mode, and in edit mode but not editable: neither edits.
    list.SetEdit(true);
    list.SetEditable(false);
    EXPECT_EQ(list.EditLabel(0, 0), nullptr);
    list.SetEditable(true);
    // With both switches on, the same call on the same cell opens an editor. So the refusals above
    // came from the switches and not from the cell.
    EXPECT_NE(list.EditLabel(0, 0), nullptr);
}

// Follows AddNewRow through four situations, each on a fresh list of one row and three text
// columns: a second call while the new row is still unset, a veto by the owner, a chosen start
// column, and a list without an owner.
TEST(CDorvoListEditableCtrl, AddingRows) {
    enum class Case { TwiceReusesTheNewRow, VetoAddsNothing, NewRowEditColumn, NoOwner };
    for (Case c :
         {Case::TwiceReusesTheNewRow, Case::VetoAddsNothing, Case::NewRowEditColumn, Case::NoOwner}) {
        SCOPED_TRACE(static_cast<int>(c));
        OwnerDialog owner;
        CDorvoListEditableCtrl& list = *owner.list;
        AddEditColumn(list, QStringLiteral("A"), T::eText, T::eEditText);
        AddEditColumn(list, QStringLiteral("B"), T::eText, T::eEditText);
        AddEditColumn(list, QStringLiteral("C"), T::eText, T::eEditText);
        AddRow(list, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        ASSERT_TRUE(owner.Show());
        switch (c) {
        case Case::TwiceReusesTheNewRow: {
            list.AddNewRow();
            EXPECT_EQ(list.GetItemCount(), 2);
            // LVN_ITEMCHANGING comes first and asks for permission. The begin notice for the new
            // row's editor follows once the row exists.
            EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_ITEMCHANGING, LVN_BEGINLABELEDIT}));
            EXPECT_EQ(owner.notices[0].row, 1) << "the index the new row gets";
            EXPECT_TRUE(list.IsItemNull(1));
            EXPECT_EQ(list.GetItemBkColor(1, 0), 0xE1E1E1u);
            EXPECT_TRUE(list.IsItemSelected(1));
            EXPECT_FALSE(list.IsItemSelected(0));
            EXPECT_EQ(OpenEditors(list).size(), 1u);
            // Escape leaves the new row in place but unset. That null state, not the edit's end,
            // is what makes the next AddNewRow take the same row again instead of leaving empty
            // rows behind.
            QTest::keyClick(OpenEditors(list).front(), Qt::Key_Escape);
            Settle();
            owner.notices.clear();
            list.AddNewRow();
            EXPECT_EQ(list.GetItemCount(), 2) << "the new row never set is reused";
            EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT})) << "no new row to announce";
            // Writing "x" clears the null state, so the next call has no unset row to reuse and
            // the count goes from 2 to 3.
            QTest::keyClicks(OpenEditors(list).front(), QStringLiteral("x"));
            QTest::keyClick(OpenEditors(list).front(), Qt::Key_Return);
            Settle();
            EXPECT_FALSE(list.IsItemNull(1)) << "a written row is set";
            list.AddNewRow();
            EXPECT_EQ(list.GetItemCount(), 3);
            break;
        }
        case Case::VetoAddsNothing:
            // An answer of 1 to LVN_ITEMCHANGING vetoes the row. The question is the sole notice
            // then, and no editor opens.
            owner.answers[LVN_ITEMCHANGING] = 1;
            list.AddNewRow();
            EXPECT_EQ(list.GetItemCount(), 1);
            EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_ITEMCHANGING}));
            EXPECT_TRUE(list.viewport()->updatesEnabled()) << "painting resumes after a veto";
            EXPECT_TRUE(OpenEditors(list).empty());
            break;
        case Case::NewRowEditColumn:
            // The first edit of a new row opens in column 2 instead of the first column, and the
            // current column must move with it, or later keys would start from the wrong cell.
            list.SetNewRowEditColumn(2);
            list.AddNewRow();
            ASSERT_EQ(owner.Last(LVN_BEGINLABELEDIT)->column, 2);
            EXPECT_EQ(list.GetSelectedSubItem(), 2);
            EXPECT_TRUE(list.viewport()->updatesEnabled());
            break;
        case Case::NoOwner:
            // Taking the parent away leaves nobody to ask, and then no row is added. The parent is
            // set again at the end, so that the dialog owns the list once more when it is
            // destroyed.
            list.setParent(nullptr);
            list.AddNewRow();
            EXPECT_EQ(list.GetItemCount(), 1);
            EXPECT_TRUE(owner.notices.empty());
            list.setParent(&owner);
            break;
        }
    }
}

// Checks DelRow, which strikes rows out instead of removing them. Row -1 stands for the selected
// row.
TEST(CDorvoListEditableCtrl, MarkingRowsDeleted) {
    const struct {
        const char* what;
        bool select;
        bool nullRow;
        // One DelRow call for each entry, with the entry as its second argument. False toggles the
        // mark, so {false, false} strikes the row out and then restores it. True just sets it, so
        // {true, true} leaves it struck out. A row never set and a missing selection both leave
        // the list unmarked.
        std::vector<bool> onlyMark;
        bool struck;
    } cases[] = {
        {"twice", true, false, {false, false}, false},        {"once", true, false, {false}, true},
        {"only mark twice", true, false, {true, true}, true}, {"never set", true, true, {false}, false},
        {"no selection", false, false, {false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerDialog owner;
        CDorvoListEditableCtrl& list = *owner.list;
        AddEditColumn(list, QStringLiteral("A"), T::eText, T::eEditText);
        AddRow(list, {QStringLiteral("a")});
        AddRow(list, {QStringLiteral("b")});
        // The null flag is set on row 1, the row that is selected next, so the refusal can be seen
        // on the very row DelRow aims at.
        if (c.nullRow)
            list.SetItemNull(1, true);
        if (c.select)
            list.SelectItem(1, true);
        for (bool onlyMark : c.onlyMark)
            list.DelRow(-1, onlyMark);
        EXPECT_EQ(list.IsItemStrikeOut(1), c.struck);
        // Row 0 is never selected and must stay unmarked, also when there is no selection to fall
        // back on.
        EXPECT_FALSE(list.IsItemStrikeOut(0));
    }
    // F6 marks the selected row; a struck-out row is never edited by a click.
    OwnerDialog owner;
    CDorvoListEditableCtrl& list = *owner.list;
    AddEditColumn(list, QStringLiteral("A"), T::eText, T::eEditText);
    AddRow(list, {QStringLiteral("a")});
    ASSERT_TRUE(owner.Show());
    list.SelectItem(0, true);
    QTest::keyClick(&list, Qt::Key_F6);
    EXPECT_TRUE(list.IsItemStrikeOut(0));
    const QPoint cell = list.visualRect(list.model()->index(0, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_TRUE(OpenEditors(list).empty());
}

// Moves the current cell with Tab, Backtab and the arrows over a list whose columns are reordered
// and partly hidden. Columns are named by their index, not by their place on screen, so the path
// along a row reads 2, 0, 3, and then goes on at column 2 of the next row.
TEST(CDorvoListEditableCtrl, NavigationFollowsTheDisplayOrder) {
    OwnerDialog owner(true, true);
    CDorvoListEditableCtrl& list = *owner.list;
    for (const char* title : {"A", "B", "C", "D"})
        AddEditColumn(list, QString::fromLatin1(title), T::eText, T::eEditText, 80);
    AddRow(list, {QStringLiteral("a0"), QStringLiteral("b0"), QStringLiteral("c0"), QStringLiteral("d0")});
    AddRow(list, {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("d1")});
    // Shown order C A D, B hidden.
    const int order[] = {2, 0, 3, 1};
    list.GetHeaderCtrl()->SetColumnOrder(4, order);
    list.SetColumnVisible(1, FALSE);
    // Hiding column 1 must not drop it from the order. It keeps the last place and navigation has
    // to step over it.
    ASSERT_EQ(Order(list), (std::vector<int>{2, 0, 3, 1}));
    ASSERT_TRUE(owner.Show());
    // Row 0 is selected before the click, so that the click lands in the current row and changes
    // just the column.
    list.SelectItem(0, true);
    list.setFocus();
    // Start on C of row 0.
    const QPoint c0 = list.visualRect(list.model()->index(0, 2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, c0);
    ASSERT_EQ(list.GetSelectedSubItem(), 2);
    EXPECT_TRUE(OpenEditors(list).empty()) << "a click on another column only moves";

    // The current cell as selected row and column index. The row is -1 when nothing is selected.
    auto where = [&] {
        return std::make_pair(list.GetNextItem(-1, LVNI_SELECTED), list.GetSelectedSubItem());
    };
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(where(), std::make_pair(0, 0));
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(where(), std::make_pair(0, 3));
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(where(), std::make_pair(1, 2)) << "wraps to the next row, past the hidden column";
    EXPECT_FALSE(list.IsItemSelected(0));
    QTest::keyClick(&list, Qt::Key_Backtab);
    EXPECT_EQ(where(), std::make_pair(0, 3));
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(where(), std::make_pair(0, 0));
    EXPECT_TRUE(OpenEditors(list).empty()) << "moving never edits";
    EXPECT_TRUE(owner.notices.empty());

    // Return starts an edit in the cell where the moves ended, column 0, which proves that
    // navigation and editing share one current cell.
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(OpenEditors(list).size(), 1u);
    EXPECT_EQ(owner.Last(LVN_BEGINLABELEDIT)->column, 0);
    EXPECT_FALSE(owner.wasAccepted) << "Enter edits instead of pressing OK";
    QTest::keyClick(OpenEditors(list).front(), Qt::Key_Escape);
    Settle();

    // The last cell of the last row: Tab goes on to the dialog's next field.
    list.setFocus();
    // Four steps right from row 0, column 0 pass (0,3), (1,2) and (1,0) and end at (1,3), the last
    // visible cell of the list.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&list, Qt::Key_Right);
    ASSERT_EQ(where(), std::make_pair(1, 3));
    // There is no row to wrap to, so the current cell stays and the key moves the focus. Without
    // this a keyboard user could not leave the list.
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(where(), std::make_pair(1, 3));
    EXPECT_TRUE(owner.other->hasFocus());

    // Not navigable: the keys are the view's and the dialog's.
    list.setFocus();
    list.SetNavigable(false);
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_TRUE(owner.other->hasFocus());
}

// Tests the strip of commands in the header above the column titles. The dialog starts with edit
// mode off, so that the buttons can be tried before and after the check box switches it on.
TEST(CDorvoListEditableCtrl, TheCommandBand) {
    OwnerDialog owner(false);
    CDorvoListEditableCtrl& list = *owner.list;
    list.EnableColumnMenu(true);
    AddEditColumn(list, QStringLiteral("Descrizione"), T::eText, T::eEditText, 300);
    AddRow(list, {QStringLiteral("b")});
    AddRow(list, {QStringLiteral("a")});
    ASSERT_TRUE(owner.Show());
    auto* header = dynamic_cast<CDorvoHeaderEditableCtrl*>(list.GetHeaderCtrl());
    ASSERT_NE(header, nullptr);
    // The band takes the top 24 pixels and the titles begin right below it. The header's height
    // must cover the band and at least one line of text.
    EXPECT_EQ(header->GetTitleCellRect(0).top(), 24);
    EXPECT_GE(header->height(), 24 + header->fontMetrics().height());
    QWidget* band = header->viewport();

    // A click in the band over the title never sorts; a right click opens no menu.
    int menus = 0;
    QTimer watch;
    // Counts and closes any popup every 20 ms. Were a menu to open and run its own event loop, the
    // test would hang there. The timer still fires in that loop and lets it go on to the failing
    // count.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    watch.start(20);
    // The column is 300 pixels wide and the band 24 high, so (250, 12) lies over the title's width
    // but inside the band.
    const QPoint overTitleInBand(250, 12);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, overTitleInBand);
    EXPECT_EQ(list.GetSortedColumn(), -1);
    QContextMenuEvent inBand(QContextMenuEvent::Mouse, overTitleInBand, band->mapToGlobal(overTitleInBand));
    QApplication::sendEvent(band, &inBand);
    EXPECT_EQ(menus, 0);
    // Below the band the title sorts.
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier,
                      QPoint(250, header->GetTitleCellRect(0).center().y()));
    EXPECT_EQ(list.GetSortedColumn(), 0);
    watch.stop();

    // The buttons work only in edit mode; the check box switches it.
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, header->GetAddRect().center());
    EXPECT_EQ(list.GetItemCount(), 2);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, header->GetCheckRect().center());
    EXPECT_TRUE(list.IsEditChecked());
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, header->GetAddRect().center());
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(OpenEditors(list).size(), 1u);
    // The new row's edit is ended and the row deselected, so that row 0 is the one selected row
    // when Delete is clicked.
    list.setFocus();
    Settle();
    list.UnselectAllItems();
    list.SelectItem(0, true);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, header->GetDeleteRect().center());
    EXPECT_TRUE(list.IsItemStrikeOut(0));
    // Pressed on a button and released elsewhere: nothing.
    QTest::mousePress(band, Qt::LeftButton, Qt::NoModifier, header->GetDeleteRect().center());
    QTest::mouseRelease(band, Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->GetDeleteRect().right() + 40, 12));
    EXPECT_TRUE(list.IsItemStrikeOut(0));
    // Not editable: the check box is disabled.
    list.SetEditable(false);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, header->GetCheckRect().center());
    EXPECT_TRUE(list.IsEditChecked());

    // Without the editable header the plain header is built.
    CDorvoListEditableCtrl plain(false);
    AddEditColumn(plain, QStringLiteral("A"), T::eText, T::eEditText);
    EXPECT_EQ(dynamic_cast<CDorvoHeaderEditableCtrl*>(plain.GetHeaderCtrl()), nullptr);
}

// Covers the edit kinds that finish inside EditLabel: check toggle, callback and file dialog.
// EditLabel returns null for them even when the cell was changed, so a caller must judge the
// result by the notices or the cell, not by the return value.
TEST(CDorvoListEditableCtrl, CheckToggleCallbackAndFileFinishAtOnce) {
    OwnerDialog owner;
    CDorvoListEditableCtrl& list = *owner.list;
    AddEditColumn(list, QStringLiteral("Attivo"), T::eCheckBox, T::eEditCheck);
    AddEditColumn(list, QStringLiteral("Scelta"), T::eText, T::eEditCallback);
    AddEditColumn(list, QStringLiteral("File"), T::eText, T::eEditFile);
    AddRow(list, {QStringLiteral("1"), QStringLiteral("nessuna"), QString()});
    // The callback's answer (a plain function can read it); set here, so that the case runs again.
    static int s_answer;
    s_answer = 1;
    // The callback gets a record, puts the new text and data into it and returns whether to keep
    // them. Here any non-zero answer commits and 0 cancels, even though the record was filled in.
    list.GetHeaderCtrl()->GetColumnInfo(1)->m_editCallback = [](CDorvoListCtrlEditData& data) {
        EXPECT_EQ(data.m_firstWord, 0u);
        data.m_text = QStringLiteral("Scelto");
        data.m_data = 5;
        return s_answer;
    };
    ASSERT_TRUE(owner.Show());

    // The check toggle: "1" becomes "0", unless the owner answers 0.
    owner.answers[LVN_ENDLABELEDIT] = 0;
    EXPECT_EQ(list.EditLabel(0, 0), nullptr);
    EXPECT_EQ(S(list.GetItemText(0, 0)), "1");
    EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
    EXPECT_EQ(owner.Last(LVN_ENDLABELEDIT)->text, "0");
    // Here the length is that of the text, 1 for "0", unlike the 255 that the editor windows
    // report.
    EXPECT_EQ(owner.Last(LVN_ENDLABELEDIT)->length, 1);
    owner.answers[LVN_ENDLABELEDIT] = 1;
    owner.notices.clear();
    list.EditLabel(0, 0);
    EXPECT_EQ(S(list.GetItemText(0, 0)), "0");
    EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_ITEMCHANGED}));
    // No editor window exists to hand over, so param is 0 in the begin notice too.
    EXPECT_EQ(owner.notices[0].param, 0);
    // A second toggle brings the cell back to "1", the value the last check of this test relies
    // on.
    list.EditLabel(0, 0);
    EXPECT_EQ(S(list.GetItemText(0, 0)), "1");

    // The callback: its record goes to the owner both times; 0 from it is a cancel.
    owner.notices.clear();
    list.EditLabel(0, 1);
    ASSERT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_ITEMCHANGED}));
    EXPECT_NE(owner.notices[0].param, 0);
    // Both notices point to one record, so the owner can look at it before the callback runs and
    // again with its results.
    EXPECT_EQ(owner.notices[1].param, owner.notices[0].param);
    EXPECT_EQ(owner.notices[1].text, "Scelto");
    EXPECT_EQ(S(list.GetItemText(0, 1)), "Scelto");
    // The record's data reaches the cell together with its text: the 5 set by the callback is read
    // back from the same cell.
    EXPECT_EQ(list.GetItemData(0, 1), 5u);
    s_answer = 0;
    owner.notices.clear();
    // Setting the text directly sends no notice: the codes checked below hold just the two from
    // the cancelled edit.
    list.SetItemText(0, 1, QStringLiteral("prima"));
    list.EditLabel(0, 1);
    EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
    EXPECT_FALSE(owner.notices[1].hasText);
    EXPECT_EQ(S(list.GetItemText(0, 1)), "prima");

    // The file dialog: the chosen path, or nothing when cancelled.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listino.csv"));
    // Creates an empty file, so that the path chosen in the dialog names something that exists.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The cancel goes first, while the cell is still empty, so that its unchanged text is "" and
    // the chosen path comes after it.
    for (bool choose : {false, true}) {
        owner.notices.clear();
        // The timer is armed before EditLabel, because that call does not return until the dialog
        // closes. The function then runs in the dialog's own event loop and works it from inside.
        // Its captured references stay valid, since EditLabel is still on the stack.
        QTimer::singleShot(50, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (choose) {
                // Looks for the name field by the object name Qt gives it in its own file dialog.
                // A native system dialog would have no such child.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(path);
                // QFileDialog's accept() is protected, while QDialog's is public. The cast reaches
                // the same virtual function through the base class.
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        EXPECT_EQ(list.EditLabel(0, 2), nullptr);
        const Notice* end = owner.Last(LVN_ENDLABELEDIT);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->hasText, choose);
        EXPECT_EQ(S(list.GetItemText(0, 2)), choose ? path.toStdString() : "");
        if (choose) {
            EXPECT_EQ(end->length, static_cast<int>(path.size()));
        }
    }

    // A refusal at the start: nothing runs.
    owner.answers[LVN_BEGINLABELEDIT] = 1;
    owner.notices.clear();
    list.EditLabel(0, 0);
    EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
    EXPECT_EQ(S(list.GetItemText(0, 0)), "1");
}

// EditItemText sends the begin and end notices around a change made by code, without opening an
// editor. The dialog is never shown here, so the call works without a window.
TEST(CDorvoListEditableCtrl, EditItemTextAsIfTyped) {
    OwnerDialog owner;
    CDorvoListEditableCtrl& list = *owner.list;
    AddEditColumn(list, QStringLiteral("A"), T::eText, T::eEditText);
    AddRow(list, {QStringLiteral("vecchio")});
    EXPECT_EQ(list.EditItemText(0, 0, QStringLiteral("nuovo")), 1);
    EXPECT_EQ(S(list.GetItemText(0, 0)), "nuovo");
    ASSERT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}))
        << "no LVN_ITEMCHANGED";
    EXPECT_EQ(owner.notices[0].text, "vecchio");
    // The mask has no LVIF_PARAM, because there is no editor or record to pass.
    EXPECT_EQ(owner.notices[0].mask, LVIF_TEXT);
    EXPECT_EQ(owner.notices[1].text, "nuovo");
    EXPECT_EQ(owner.notices[1].length, 5);
    // The return value tells whether the edit was begun, not whether the text was written. A
    // refusal at the end still returns 1 with the cell left at "nuovo". A refusal at the start
    // returns 0.
    owner.answers[LVN_ENDLABELEDIT] = 0;
    EXPECT_EQ(list.EditItemText(0, 0, QStringLiteral("altro")), 1);
    EXPECT_EQ(S(list.GetItemText(0, 0)), "nuovo");
    owner.answers[LVN_BEGINLABELEDIT] = 1;
    EXPECT_EQ(list.EditItemText(0, 0, QStringLiteral("altro")), 0);
    EXPECT_EQ(list.EditItemText(3, 0, QStringLiteral("altro")), 0);
}

// Follows the ways a user starts an edit with mouse and keyboard. The rule behind the clicks is
// that the first one moves to a cell and a further one on that current cell edits it.
TEST(CDorvoListEditableCtrl, ClicksDoubleClicksAndKeysStartEdits) {
    OwnerDialog owner;
    CDorvoListEditableCtrl& list = *owner.list;
    AddEditColumn(list, QStringLiteral("A"), T::eText, T::eEditText);
    AddEditColumn(list, QStringLiteral("B"), T::eText, T::eEditText);
    AddRow(list, {QStringLiteral("a0"), QStringLiteral("b0")});
    AddRow(list, {QStringLiteral("a1"), QStringLiteral("b1")});
    ASSERT_TRUE(owner.Show());
    auto at = [&](int row, int column) { return list.visualRect(list.model()->index(row, column)).center(); };

    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_TRUE(OpenEditors(list).empty()) << "the first click selects the row";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    ASSERT_EQ(OpenEditors(list).size(), 1u) << "a click on the current cell edits it";
    EXPECT_EQ(owner.Last(LVN_BEGINLABELEDIT)->row, 1);
    EXPECT_EQ(owner.Last(LVN_BEGINLABELEDIT)->column, 1);
    // A click on another cell of the row ends the edit and only moves.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 0));
    Settle();
    EXPECT_TRUE(OpenEditors(list).empty());
    EXPECT_EQ(list.GetSelectedSubItem(), 0);

    // A double click on a row edits the cell; on empty space with no row selected it adds.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at(0, 1));
    ASSERT_EQ(OpenEditors(list).size(), 1u);
    EXPECT_EQ(owner.Last(LVN_BEGINLABELEDIT)->row, 0);
    list.setFocus();
    Settle();
    // With the selection left in place the next double click would not count as a request for a
    // new row. The point 5 pixels above the viewport's bottom lies below the two rows.
    list.UnselectAllItems();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(10, list.viewport()->height() - 5));
    EXPECT_EQ(list.GetItemCount(), 3);
    ASSERT_EQ(OpenEditors(list).size(), 1u);
    EXPECT_EQ(owner.Last(LVN_BEGINLABELEDIT)->row, 2);

    // F2 on the list adds a row: the new row left with Escape is reused.
    QTest::keyClick(OpenEditors(list).front(), Qt::Key_Escape);
    Settle();
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_EQ(list.GetItemCount(), 3) << "the never-set new row is reused";
    EXPECT_EQ(OpenEditors(list).size(), 1u);
}

// An owner that throws while answering the begin notice must not bring the list down. The
// exception's text goes to the message box service and the edit counts as refused.
TEST(CDorvoListEditableCtrl, AnOwnersExceptionIsShownAndRefusesTheEdit) {
    struct ThrowingOwner : OwnerDialog {
        int OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) override {
            throw std::runtime_error("Errore del proprietario");
        }
    } owner;
    AddEditColumn(*owner.list, QStringLiteral("A"), T::eText, T::eEditText);
    AddRow(*owner.list, {QStringLiteral("a")});
    ASSERT_TRUE(owner.Show());
    QStringList shown;
    // The handler stands in for the real message box, which would wait for a user. It refers to
    // the local list of texts, so the previous handler must be put back before that list goes out
    // of scope.
    const MessageBoxHandler previous = CMessageBoxService::SetHandler([&](const MessageBoxRequest& request) {
        shown << request.text;
        return IDOK;
    });
    EXPECT_EQ(owner.list->EditLabel(0, 0), nullptr);
    CMessageBoxService::SetHandler(previous);
    // Exactly one message, with the exception's own text.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Errore del proprietario")});
    Settle();
    // The editor made for the notice must be gone too, as after an ordinary refusal.
    EXPECT_TRUE(OpenEditors(*owner.list).empty());
}

// Checks that the class can be created from its name, then how the header stacks its three parts
// and how the filter edit handles the keys a dialog would take.
TEST(CDorvoListEditableCtrl, TheBandStandsAboveTitlesAndFilterRow) {
    // Made by its class name, as the system's windows make it.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(QStringLiteral("CDorvoListEditableCtrl")));
    ASSERT_NE(dynamic_cast<CDorvoListEditableCtrl*>(made.get()), nullptr);

    OwnerDialog owner;
    CDorvoListEditableCtrl& list = *owner.list;
    list.ShowFilterHeader(true);
    AddEditColumn(list, QStringLiteral("Descrizione"), T::eText, T::eEditText, 200);
    ASSERT_TRUE(owner.Show());
    CDorvoHeaderCtrl* header = list.GetHeaderCtrl();
    const QRect title = header->GetTitleCellRect(0);
    const QRect filter = header->GetFilterCellRect(0);
    // From the top: the band's 24 pixels, the title, then a filter row of 20 pixels that ends at
    // the viewport's last line. QRect's bottom() is the last line inside the rectangle, hence the
    // +1 to reach the next part and the -1 against the height.
    EXPECT_EQ(title.top(), 24);
    EXPECT_EQ(title.bottom() + 1, filter.top());
    EXPECT_EQ(filter.height(), 20);
    EXPECT_EQ(filter.bottom(), header->viewport()->height() - 1);

    // The filter edit keeps Enter and Escape from the dialog.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, filter.center());
        CDorvoHeaderFilterEdit* edit = header->GetFilterEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->geometry(), filter);
        QTest::keyClicks(edit, QStringLiteral("ros"));
        QTest::keyClick(edit, key);
        Settle();
        EXPECT_EQ(header->GetFilterEdit(), nullptr);
        EXPECT_FALSE(owner.wasAccepted || owner.wasRejected);
    }
}
