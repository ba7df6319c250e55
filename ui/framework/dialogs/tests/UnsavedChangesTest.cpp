// What the recorded state of a window's list tells: the rows in any order, their texts and
// whether they are struck out.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/dialogs/CUnsavedChanges.h"
#include "framework/lists/CDorvoListWindowSupport.h"

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace unsaved_changes_test {

// A window with a list of three rows of two columns: "a"/"bc", "x"/"y", "a"/"bc".
struct ListWindow {
    QWidget window;
    // Made with window as parent, so Qt deletes it; window has to be declared first because this
    // initializer uses it.
    CDorvoListCtrl* list = new CDorvoListCtrl(&window);

    ListWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        for (int c = 0; c < 2; ++c)
            CDorvoListWindowSupport::InsertColumn(*list, c, QStringLiteral("C%1").arg(c), 60, LVCFMT_LEFT,
                                                  CDorvoListColumnInfo::eNone);
        // Rows 0 and 2 are twins, so a state that merely gathered distinct rows would miss the
        // loss of one of them.
        for (const auto& [first, second] : {std::pair{"a", "bc"}, std::pair{"x", "y"}, std::pair{"a", "bc"}}) {
            const int row = list->InsertItem(list->GetItemCount(), QString::fromLatin1(first));
            list->SetItemText(row, 1, QString::fromLatin1(second));
        }
    }
};

} // namespace unsaved_changes_test

using unsaved_changes_test::ListWindow;

TEST(UnsavedChanges, AListIsChangedByItsRowsNotByTheirOrder) {
    const struct {
        const char* name;
        std::function<void(CDorvoListCtrl&)> change;
        bool changed;
    } cases[] = {
        {"sorted again", [](CDorvoListCtrl& l) { l.SortColumn(0, 1, TRUE); }, false},
        {"text set to itself", [](CDorvoListCtrl& l) { l.SetItemText(1, 1, QStringLiteral("y")); }, false},
        {"cell changed", [](CDorvoListCtrl& l) { l.SetItemText(1, 1, QStringLiteral("z")); }, true},
        {"a character moved to the next cell",
         [](CDorvoListCtrl& l) {
             // Row 0 goes from "a"/"bc" to "ab"/"c". Joined without a separator both give "abc",
             // so this catches a state that loses the border between cells.
             l.SetItemText(0, 0, QStringLiteral("ab"));
             l.SetItemText(0, 1, QStringLiteral("c"));
         },
         true},
        {"row struck out", [](CDorvoListCtrl& l) { l.SetItemStrikeOut(1, true); }, true},
        {"twin row dropped", [](CDorvoListCtrl& l) { l.DeleteItem(2); }, true},
        {"row added", [](CDorvoListCtrl& l) { l.InsertItem(3, QStringLiteral("a")); }, true},
        {"two rows swap their second cells",
         [](CDorvoListCtrl& l) {
             // The rows become "a"/"y" and "x"/"bc": each column still holds the same texts, so
             // the change shows when whole rows are compared, not columns.
             l.SetItemText(0, 1, QStringLiteral("y"));
             l.SetItemText(1, 1, QStringLiteral("bc"));
         },
         true},
    };
    // A new window and state per case keep one change from reaching the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w;
        CUnsavedChanges state;
        // The rows have to be in place before Record, as it sets what HasChanged compares with;
        // the assertion then rules out a difference that was there before the change.
        state.Record(&w.window);
        ASSERT_FALSE(state.HasChanged());
        c.change(*w.list);
        EXPECT_EQ(state.HasChanged(), c.changed);
    }
}
