/*
 * Checks that values CRegistry writes read back with the same type, under the same root, from
 * files in a temporary folder. The fixture points CRegistry at those files before each test and
 * resets it afterwards, so the tests share no stored values. One test follows single writes
 * through reading, listing and deletion, another compares a grouped write and a grouped read with
 * the typed calls, and the last expects failed writes to return false.
 */
#include "platform/CRegistry.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Registry : public ::testing::Test {
protected:
    // The paths are set through a static call, so they outlive the fixture object and must be set
    // again for each test.
    void SetUp() override { CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini")); }
    // Runs before m_dir is destroyed, so CRegistry has let go of these paths by the time the
    // folder is deleted.
    void TearDown() override { CRegistry::SetFiles({}, {}); }
    QTemporaryDir m_dir;
};

TEST_F(Registry, ValuesKeepTheirTypeAndTheirRoot) {
    const QString key = "SOFTWARE\\Helmark\\Prova\\Lista Articoli";
    // The euro sign takes three bytes in UTF-8, so this text is 300,000 bytes long there: it tests
    // length and non-ASCII text at once.
    const QString longText(100000, QChar(0x20AC));
    EXPECT_TRUE(CRegistry::WriteString(HKEY_CURRENT_USER, key, "ColumnsOrder", "0,2,1"));
    // The name holds blanks, an equals sign, a slash and a backslash, which could be taken for
    // syntax in an ini file or for a key separator; it must come back unchanged here and in
    // ValueNames.
    EXPECT_TRUE(CRegistry::WriteString(HKEY_CURRENT_USER, key, "Lungo = testo/con\\segni", longText));
    // The largest DWORD, 4294967295, does not fit a signed 32-bit integer, so a store that went
    // through one would show up here.
    EXPECT_TRUE(CRegistry::WriteDWord(HKEY_CURRENT_USER, key, "ColumnsCount", 0xFFFFFFFFu));
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and be empty.
    EXPECT_TRUE(CRegistry::WriteBinary(HKEY_LOCAL_MACHINE, key, "Dati", QByteArray("\x00\x01\x02", 3)));

    QString s;
    DWORD n = 0;
    QByteArray b;
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, key, "ColumnsOrder", s));
    EXPECT_EQ(s, QString("0,2,1"));
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, key, "Lungo = testo/con\\segni", s));
    EXPECT_EQ(s, longText);
    ASSERT_TRUE(CRegistry::ReadDWord(HKEY_CURRENT_USER, key, "ColumnsCount", n));
    EXPECT_EQ(n, 0xFFFFFFFFu);
    ASSERT_TRUE(CRegistry::ReadBinary(HKEY_LOCAL_MACHINE, key, "Dati", b));
    EXPECT_EQ(b, QByteArray("\x00\x01\x02", 3));
    // "Dati" was written under HKEY_LOCAL_MACHINE only, so the same key and name under the other
    // root must find nothing.
    EXPECT_FALSE(CRegistry::ReadBinary(HKEY_CURRENT_USER, key, "Dati", b));
    EXPECT_FALSE(CRegistry::ReadString(HKEY_CURRENT_USER, key, "Manca", s));

    // No value was written directly in this key; it exists because a key below it holds some.
    EXPECT_TRUE(CRegistry::KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Helmark"));
    EXPECT_EQ(CRegistry::SubKeys(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Prova"), QStringList{"Lista Articoli"});
    QStringList names = CRegistry::ValueNames(HKEY_CURRENT_USER, key);
    // Sorted so that the test does not depend on the order in which names are listed.
    names.sort();
    EXPECT_EQ(names, QStringList({"ColumnsCount", "ColumnsOrder", "Lungo = testo/con\\segni"}));

    EXPECT_TRUE(CRegistry::DeleteValue(HKEY_CURRENT_USER, key, "ColumnsOrder"));
    EXPECT_FALSE(CRegistry::ValueExists(HKEY_CURRENT_USER, key, "ColumnsOrder"));
    // Deleting the parent takes "Lista Articoli" and its remaining values with it; a second delete
    // then finds no key and returns false.
    EXPECT_TRUE(CRegistry::DeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Prova"));
    EXPECT_FALSE(CRegistry::KeyExists(HKEY_CURRENT_USER, key));
    EXPECT_FALSE(CRegistry::DeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Prova"));
}

// Values written together read back as each typed write would have stored them, beside the
// key's other values, a value already there replaced.
TEST_F(Registry, ValuesWrittenTogetherKeepTheirTypes) {
    const QString key = "SOFTWARE\\Helmark\\Prova\\Lista Documenti";
    ASSERT_TRUE(CRegistry::WriteString(HKEY_CURRENT_USER, key, "Altro", "resta"));
    ASSERT_TRUE(CRegistry::WriteDWord(HKEY_CURRENT_USER, key, "ColumnSorted", 1));
    // The C++ type of each entry picks the stored type, hence the DWORD casts. "ColumnSorted" goes
    // from 1 to 3, while "Altro", which is not in the list, must survive.
    ASSERT_TRUE(CRegistry::WriteValues(HKEY_CURRENT_USER, key,
                                       {{"ColumnsCount", DWORD(0xFFFFFFFFu)},
                                        {"ColumnsWidth", QByteArray("\x00\x01\x02", 3)},
                                        {"ColumnSorted", DWORD(3)},
                                        {"Nome", QStringLiteral("Lista € 1")}}));
    QString s;
    DWORD n = 0;
    QByteArray b;
    ASSERT_TRUE(CRegistry::ReadDWord(HKEY_CURRENT_USER, key, "ColumnsCount", n));
    EXPECT_EQ(n, 0xFFFFFFFFu);
    ASSERT_TRUE(CRegistry::ReadBinary(HKEY_CURRENT_USER, key, "ColumnsWidth", b));
    EXPECT_EQ(b, QByteArray("\x00\x01\x02", 3));
    ASSERT_TRUE(CRegistry::ReadDWord(HKEY_CURRENT_USER, key, "ColumnSorted", n));
    EXPECT_EQ(n, 3u);
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, key, "Nome", s));
    EXPECT_EQ(s, QStringLiteral("Lista € 1"));
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, key, "Altro", s));
    EXPECT_EQ(s, QStringLiteral("resta"));

    // Read together, each value reads as its own read does.
    const CRegistry::Values values = CRegistry::ReadValues(HKEY_CURRENT_USER, key);
    ASSERT_FALSE(values.IsEmpty());
    ASSERT_TRUE(values.DWord("ColumnsCount", n));
    EXPECT_EQ(n, 0xFFFFFFFFu);
    ASSERT_TRUE(values.Binary("ColumnsWidth", b));
    EXPECT_EQ(b, QByteArray("\x00\x01\x02", 3));
    ASSERT_TRUE(values.String("Nome", s));
    EXPECT_EQ(s, QStringLiteral("Lista € 1"));
    EXPECT_FALSE(values.DWord("Nome", n)) << "a text is not a number";
    EXPECT_FALSE(values.DWord("Assente", n));
    EXPECT_FALSE(values.Binary("Assente", b));
    EXPECT_TRUE(CRegistry::ReadValues(HKEY_CURRENT_USER, key + "\\Nessuna").IsEmpty());
}

TEST_F(Registry, AFailedWriteIsReported) {
    // Folders cannot be created under /proc, even by root, so the write fails whatever user runs
    // the test.
    CRegistry::SetFiles("/proc/non-scrivibile/user.ini", m_dir.filePath("machine.ini"));
    EXPECT_FALSE(CRegistry::WriteString(HKEY_CURRENT_USER, "SOFTWARE\\Helmark", "x", "y"));
    EXPECT_FALSE(CRegistry::WriteValues(HKEY_CURRENT_USER, "SOFTWARE\\Helmark", {{"x", DWORD(1)}, {"y", QByteArray("z")}}));
}

} // namespace
