/*
 * Checks that a list control's column layout and sort marks survive a round trip through the
 * registry, and that damaged or mismatched saved data is turned away. The fixture points the
 * registry at files in a temporary folder, Build gives a list its columns and key, and SaveState
 * and RestoreState then act on that key. Some tests save from one list and restore into a new one,
 * while others write raw values themselves to reach states that a normal save would not produce.
 * Columns must exist before RestoreState, because the saved count is compared with the list's own.
 */
#include "ListTestSupport.h"

#include "platform/CRegistry.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Helmark\\Test\\Liste\\Articoli");

// Packs each value as four little-endian bytes, the layout the saved arrays are compared in,
// whatever the host's byte order. For example, ints({2, 0}) gives eight bytes: 02 00 00 00 00 00
// 00 00.
QByteArray ints(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        char le[4];
        qToLittleEndian<qint32>(v, le);
        // The explicit length matters: most small values contain zero bytes, and le has no
        // terminator.
        bytes.append(le, 4);
    }
    return bytes;
}

DWORD readDWord(const QString& name) {
    // The read's result is ignored, so a value left untouched shows up as this marker, which
    // matches none of the numbers the tests expect.
    DWORD value = 0xDEADBEEF;
    CRegistry::ReadDWord(HKEY_CURRENT_USER, kKey, name, value);
    return value;
}

QByteArray readBinary(const QString& name) {
    QByteArray value;
    CRegistry::ReadBinary(HKEY_CURRENT_USER, kKey, name, value);
    return value;
}

// The registry in a folder of the test's own.
class CDorvoListLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The current paths are kept before the switch so that TearDown can put them back;
        // otherwise later tests would go on using files in a deleted folder.
        m_userFile = CRegistry::File(HKEY_CURRENT_USER);
        m_machineFile = CRegistry::File(HKEY_LOCAL_MACHINE);
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
    }
    void TearDown() override { CRegistry::SetFiles(m_userFile, m_machineFile); }

    // Five columns: 0 fixed, 1-4 removable; column 4 starts hidden.
    static void Build(CDorvoListCtrl& list, bool sixth = false) {
        AddColumns(list, {{"Codice", T::eText, 60, LVCFMT_LEFT, 0},
                          {"Descrizione", T::eText, 200},
                          {"Prezzo", T::eEuro, 80, LVCFMT_RIGHT},
                          {"Data", T::eDate, 90},
                          {"Note", T::eText, 120, LVCFMT_LEFT, 1, 0}});
        // The sixth column exists only to make the list's count differ from a saved count of 5.
        if (sixth)
            AddColumns(list, {{"Nuova", T::eText, 50}});
        list.SetRegistryKey(kKey);
    }

    QTemporaryDir m_dir;
    QString m_userFile;
    QString m_machineFile;
};

} // namespace

TEST_F(CDorvoListLayout, SaveWritesTheSixValues) {
    CDorvoListCtrl list;
    Build(list);
    list.GetHeaderCtrl()->moveSection(2, 0); // display: Prezzo, Codice, Descrizione, Data, Note
    list.SetColumnWidth(1, 250);
    list.SortColumn(3, 2, TRUE);
    ASSERT_EQ(list.SaveState(), TRUE);

    EXPECT_EQ(readDWord("ColumnsCount"), 5u);
    // The order array is indexed by display position and holds column indexes, while widths and
    // visibility are indexed by column. So Prezzo comes first here, but its width 80 stays in slot
    // 2 below. The hidden column 4 is saved with width 0.
    EXPECT_EQ(readBinary("ColumnsOrder"), ints({2, 0, 1, 3, 4}));
    EXPECT_EQ(readBinary("ColumnsWidth"), ints({60, 250, 80, 90, 0}));
    EXPECT_EQ(readBinary("ColumnsVisible"), ints({1, 1, 1, 1, 0}));
    EXPECT_EQ(readDWord("ColumnSorted"), 3u);
    EXPECT_EQ(readDWord("ColumnSortType"), 2u);

    // No sorted column is -1, which is stored in an unsigned DWORD and so reads back as
    // 0xFFFFFFFF.
    list.SetSortedColumn(-1, 0);
    ASSERT_EQ(list.SaveState(), TRUE);
    EXPECT_EQ(readDWord("ColumnSorted"), 0xFFFFFFFFu);
    EXPECT_EQ(readDWord("ColumnSortType"), 0u);
}

TEST_F(CDorvoListLayout, RestoreBringsBackOrderWidthsVisibilityAndSortMarks) {
    {
        CDorvoListCtrl list;
        Build(list);
        list.SetColumnVisible(4, TRUE);
        list.SetColumnVisible(1, FALSE);
        // moveSection takes display positions, so column 3 must be looked up after the visibility
        // changes. Hiding column 1 puts it last, and moving 3 to the front then gives 3, 0, 2, 4,
        // 1.
        list.GetHeaderCtrl()->moveSection(list.IndexToOrder(3), 0);
        list.SetColumnWidth(2, 111);
        list.SortColumn(2, 1, TRUE);
        ASSERT_EQ(list.SaveState(), TRUE);
    }
    CDorvoListCtrl list;
    Build(list);
    // The prices are chosen so that numeric and text order differ: ascending numbers give 3, 20,
    // while a text sort would leave 20 before 3 and hide a missing ReSort.
    AddRow(list, {"b", "", "20"});
    AddRow(list, {"a", "", "3"});
    ASSERT_EQ(list.RestoreState(), TRUE);
    EXPECT_EQ(Order(list), (std::vector<int>{3, 0, 2, 4, 1}));
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetColumnWidth(2), 111);
    EXPECT_EQ(list.GetColumnWidth(4), 120);
    EXPECT_EQ(list.GetColumnVisible(1), 0);
    EXPECT_EQ(list.GetColumnVisible(4), 1);
    EXPECT_EQ(list.GetSortedColumn(), 2);
    EXPECT_EQ(list.GetSortType(), 1);
    EXPECT_EQ(ColumnTexts(list, 2), QStringList({"20", "3"})) << "the marks only: the owner sorts";
    list.ReSort();
    EXPECT_EQ(ColumnTexts(list, 2), QStringList({"3", "20"}));
}

TEST_F(CDorvoListLayout, AChangedColumnCountRestoresNothing) {
    {
        CDorvoListCtrl list;
        Build(list);
        list.SetColumnWidth(1, 333);
        list.SortColumn(1, 1, TRUE);
        ASSERT_EQ(list.SaveState(), TRUE);
    }
    CDorvoListCtrl list;
    Build(list, true);
    // The saved count is 5 and the list has 6 columns, so the whole state is refused: width 333
    // and the sort on column 1 are dropped, and the inserted layout stays.
    EXPECT_EQ(list.RestoreState(), FALSE);
    EXPECT_EQ(list.GetColumnWidth(1), 200);
    EXPECT_EQ(list.GetSortedColumn(), -1);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(CDorvoListLayout, ABadOrderIsIgnoredWhileTheOtherValuesApply) {
    // The four bad orders are a duplicate 1, an index 7 outside 0 to 4, one entry too few and one
    // too many. The last two contain usable indexes, so the length has to be checked as well.
    for (const QByteArray& order :
         {ints({0, 1, 1, 3, 4}), ints({0, 1, 2, 3, 7}), ints({4, 3, 2, 1}), ints({4, 3, 2, 1, 0, 5})}) {
        // Clears what the previous pass wrote, so each bad order is tried against the same
        // starting state.
        CRegistry::DeleteKey(HKEY_CURRENT_USER, kKey);
        CRegistry::WriteDWord(HKEY_CURRENT_USER, kKey, "ColumnsCount", 5);
        CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsOrder", order);
        CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsWidth", ints({10, 20, 30, 40, 50}));
        CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsVisible", ints({1, 1, 0, 1, 1}));
        // ColumnSortType is left out on purpose, to reach the default direction checked at the end
        // of the loop.
        CRegistry::WriteDWord(HKEY_CURRENT_USER, kKey, "ColumnSorted", 3);

        CDorvoListCtrl list;
        Build(list);
        ASSERT_EQ(list.RestoreState(), TRUE);
        // Column 2 hidden, column 4 shown again at min(4, 4 - 1) = 3 with its inserted width.
        EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 3, 4, 2}));
        EXPECT_EQ(list.GetColumnWidth(0), 10);
        EXPECT_EQ(list.GetColumnWidth(1), 20);
        EXPECT_EQ(list.GetColumnWidth(2), 0);
        EXPECT_EQ(list.GetColumnWidth(3), 40);
        EXPECT_EQ(list.GetColumnWidth(4), 120);
        EXPECT_EQ(list.GetSortedColumn(), 3);
        EXPECT_EQ(list.GetSortType(), 2) << "a missing sort type leaves the direction descending";
    }
}

TEST_F(CDorvoListLayout, NoKeyNoStateAndShortArraysAreSkipped) {
    CDorvoListCtrl list;
    Build(list);
    list.SetRegistryKey(QString());
    EXPECT_EQ(list.SaveState(), FALSE);
    EXPECT_EQ(list.RestoreState(), FALSE);
    list.SetRegistryKey(kKey);
    EXPECT_EQ(list.RestoreState(), FALSE) << "nothing saved yet";
    // Widths alone are not enough: without ColumnsCount nothing shows that the arrays belong to
    // this set of columns, so the restore fails.
    CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsWidth", ints({1, 2, 3, 4, 5}));
    EXPECT_EQ(list.RestoreState(), FALSE) << "no count";

    CRegistry::WriteDWord(HKEY_CURRENT_USER, kKey, "ColumnsCount", 5);
    CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsWidth", ints({1, 2, 3}));
    // Six entries for five columns are skipped whole, not cut to fit. Entry 4 is 1, so column 4
    // staying hidden proves it; likewise column 0 keeps width 60 instead of taking 1 from the
    // short width array.
    CRegistry::WriteBinary(HKEY_CURRENT_USER, kKey, "ColumnsVisible", ints({1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(list.RestoreState(), TRUE);
    EXPECT_EQ(list.GetColumnWidth(0), 60);
    EXPECT_EQ(list.GetColumnVisible(4), 0);
    EXPECT_EQ(list.GetSortedColumn(), -1);

    // A list without columns saves nothing and says so.
    CDorvoListCtrl empty;
    empty.SetRegistryKey(QStringLiteral("SOFTWARE\\Helmark\\Test\\Vuota"));
    empty.GetHeaderCtrl();
    EXPECT_EQ(empty.SaveState(), TRUE);
    EXPECT_FALSE(CRegistry::KeyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Helmark\\Test\\Vuota")));
}
