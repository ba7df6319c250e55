// The engine's item sink over a CExtComboBox: the items of an account picker, in the order
// given, with their two texts and keys; the widths asked for.
#include "controls/CExtComboBoxItemSink.h"
#include "controls/CExtComboBox.h"
#include <QAbstractItemView>
#include <gtest/gtest.h>

TEST(CExtComboBoxItemSink, FillsTheBoxWithTextsAndKeys) {
    CExtComboBox combo;
    CExtComboBoxItemSink sink(combo);
    sink.SetColumnWidth(0, 10);
    sink.SetColumnWidth(1, 150);
    sink.AddItem("01.01", "Clienti", 102);
    sink.AddItem("02.05", "Ricavi", 104);
    sink.AddItem("Banca", "", 201); // a grid cell's list: names only
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemText(0, 0), "01.01");
    EXPECT_EQ(combo.GetItemText(0, 1), "Clienti");
    EXPECT_EQ(combo.GetItemData(0), 102u);
    EXPECT_EQ(combo.GetItemText(1, 1), "Ricavi");
    EXPECT_EQ(combo.GetItemData(1), 104u);
    EXPECT_EQ(combo.GetItemCellCount(2), 1);
    EXPECT_EQ(combo.GetItemData(2), 201u);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "filling selects nothing";
    EXPECT_EQ(sink.GetColumnWidth(0), 10);
    EXPECT_EQ(sink.GetColumnWidth(1), 150);
    EXPECT_EQ(sink.GetColumnWidth(2), 0);
    EXPECT_GE(combo.view()->minimumWidth(), 160);
}
