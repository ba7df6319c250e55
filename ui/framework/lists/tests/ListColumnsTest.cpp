// A list's columns from their table: each column at its own index (a shown one at its place in
// the order), with the table's title, width, alignment, data type, font, in-place editor,
// visibility and removability; what a row leaves out takes the plain column's defaults.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/ListColumns.h"

#include <gtest/gtest.h>

namespace {

using T = CDorvoListColumnInfo;

TEST(ListColumns, TheTableGoesInColumnByColumnWithEveryProperty) {
    CDorvoListCtrl list;
    const SListColumn columns[] = {
        {"Società", LVCFMT_LEFT, 80, T::eText},
        {"Totale", LVCFMT_RIGHT, 90, T::eEuro, true},
        {"Qta", LVCFMT_RIGHT, 50, T::eDecimal, false, T::eEditText},
        {"Provvigione", LVCFMT_CENTER, 120, T::ePercent, false, T::eEditNone, false, false},
    };
    ListColumns::Insert(list, columns);
    // One more at its own index, after the table's.
    ListColumns::Insert(list, 4, {"Dividi", LVCFMT_RIGHT, 90, T::eDecimal, false, T::eEditText, false});

    const struct {
        const char* title;
        int format, width;
        T::EType type;
        DWORD font;
        T::EEditType edit;
        int visible, removable;
    } expected[] = {
        {"Società", LVCFMT_LEFT, 80, T::eText, 0, T::eEditNone, 1, 1},
        {"Totale", LVCFMT_RIGHT, 90, T::eEuro, T::FontBold, T::eEditNone, 1, 1},
        {"Qta", LVCFMT_RIGHT, 50, T::eDecimal, 0, T::eEditText, 1, 1},
        {"Provvigione", LVCFMT_CENTER, 120, T::ePercent, 0, T::eEditNone, 0, 0},
        {"Dividi", LVCFMT_RIGHT, 90, T::eDecimal, 0, T::eEditText, 0, 1},
    };
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        CDorvoListColumnInfo info;
        ASSERT_TRUE(list.GetColumn(c, info));
        const auto& e = expected[c];
        EXPECT_EQ(info.m_title, QString::fromUtf8(e.title));
        EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, e.format);
        EXPECT_EQ(info.cx, e.width);
        EXPECT_EQ(info.m_type, e.type);
        EXPECT_EQ(info.m_fontStyle, e.font);
        EXPECT_EQ(info.m_editType, e.edit);
        EXPECT_EQ(info.m_visible, e.visible);
        EXPECT_EQ(info.m_removable, e.removable);
        // The hidden columns go after the shown ones.
        if (e.visible) {
            EXPECT_EQ(list.IndexToOrder(c), c);
        }
    }
}

// The single-column form keeps what it always set: an editor and the decimals of typed numbers.
TEST(ListColumns, TheWindowSupportColumnKeepsItsEditorAndDecimals) {
    CDorvoListCtrl list;
    CDorvoListWindowSupport::InsertColumn(list, 0, QStringLiteral("Chiave"), 125, LVCFMT_LEFT, T::eText,
                                          T::eEditText);
    CDorvoListWindowSupport::InsertColumn(list, 1, QStringLiteral("Prezzo"), 80, LVCFMT_RIGHT, T::eEuro,
                                          T::eEditText, 4);
    CDorvoListColumnInfo info;
    ASSERT_TRUE(list.GetColumn(0, info));
    EXPECT_EQ(info.m_title, QStringLiteral("Chiave"));
    EXPECT_EQ(info.cx, 125);
    EXPECT_EQ(info.m_editType, T::eEditText);
    EXPECT_EQ(info.m_decimals, -1);
    ASSERT_TRUE(list.GetColumn(1, info));
    EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(info.m_type, T::eEuro);
    EXPECT_EQ(info.m_decimals, 4);
    EXPECT_EQ(list.IndexToOrder(1), 1);
}

} // namespace
