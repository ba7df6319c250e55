// How the warehouse lists show a newly inserted row: selected on top when the row was read,
// and the list left as it was when it was not (the new row gone meanwhile).
#include "warehouse/combos/ListRowsUi.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"

#include <gtest/gtest.h>

namespace list_rows_test {

struct SCaso {
    const char* name;
    bool letta; // the fill finds the new row
    int selezionata;
    bool ordinata;
};

TEST(ListRows, ANewRowIsSelectedOnTopOnlyWhenItWasRead) {
    for (const SCaso& c : {SCaso{"read", true, 0, false}, SCaso{"gone", false, 1, true}}) {
        CDorvoListCtrl list;
        CDorvoListWindowSupport::InsertColumn(list, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
        list.InsertItem(0, QStringLiteral("A"));
        list.InsertItem(1, QStringLiteral("B"));
        list.SetSortedColumn(0, 1);
        ListRowsUi::SelectOnly(list, 1);
        ListRowsUi::ShowInserted(list, [&] {
            if (c.letta)
                list.InsertItem(0, QStringLiteral("N"));
        });
        EXPECT_EQ(list.GetItemCount(), c.letta ? 3 : 2) << c.name;
        EXPECT_TRUE(list.IsItemSelected(c.selezionata)) << c.name;
        EXPECT_EQ(list.IsSorted(), c.ordinata) << c.name;
    }
}

} // namespace list_rows_test
