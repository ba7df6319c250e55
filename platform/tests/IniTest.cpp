/*
 * Checks CIni from both sides: each test puts raw bytes on disk, lets CIni read or change them,
 * and compares what the getters return and, for most writes, the bytes or rights left in the file.
 * Reading is tested first, then rewriting, line ends, file rights and refused input, and last a
 * file in another encoding. The fixture's path() names the one file that writeFile, readFile and
 * CIni share. A test writes its starting text before it makes its CIni, and looks at the file
 * again after the calls.
 */
#include "platform/CIni.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so each has an empty folder of its own, removed with
// m_dir.
class Ini : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("corvaBiz.ini"); }
    // Replaces the whole file. The QFile closes on return, so the bytes are on disk before a CIni
    // is made. A failed ASSERT here leaves only this helper, not the test that called it.
    void writeFile(const QByteArray& text) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened reads as empty, the same as an empty file.
    QByteArray readFile() {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(Ini, ReadsSectionsAndKeysInFileOrderWithBlanksAndQuotes) {
    // The lines hold one trap each: blanks around a value, a key with a blank in it, a quoted
    // value with "=" inside, a key with no value, a section with no keys.
    writeFile("; configurazioni\r\n"
              "[Default]\r\n"
              "Cfg=Negozio\r\n"
              "\r\n"
              "[Negozio]\r\n"
              "Modo = client \r\n"
              "Foto Dir=/dati/foto\r\n"
              "dbpassword=\" a=b \"\r\n"
              "Report Path=\r\n"
              "[Magazzino]\r\n");
    CIni ini(path());
    EXPECT_EQ(ini.GetSectionNames(), QStringList({"Default", "Negozio", "Magazzino"}));
    EXPECT_EQ(ini.GetKeyNames("Negozio"), QStringList({"Modo", "Foto Dir", "dbpassword", "Report Path"}));
    EXPECT_EQ(ini.GetString("Negozio", "Modo"), QString("client"));
    // Section and key names are matched without regard to case, while the lists above keep the
    // file's spelling.
    EXPECT_EQ(ini.GetString("negozio", "FOTO DIR"), QString("/dati/foto"));
    // The line is split at its first "=" only, and the quotes protect the outer blanks: they go,
    // the blanks stay.
    EXPECT_EQ(ini.GetString("Negozio", "dbpassword"), QString(" a=b "));
    EXPECT_TRUE(ini.IsKeyExist("Negozio", "Report Path"));
    // The default stands for a missing key, not for an empty value: "x" must not come back here.
    EXPECT_EQ(ini.GetString("Negozio", "Report Path", "x"), QString());

    // Missing things are reported as missing.
    EXPECT_TRUE(ini.IsSectionExist("Magazzino"));
    // An empty list alone does not tell an empty section from a missing one; IsSectionExist does.
    EXPECT_TRUE(ini.GetKeyNames("Magazzino").isEmpty());
    EXPECT_FALSE(ini.IsSectionExist("Cassa"));
    EXPECT_FALSE(ini.IsKeyExist("Negozio", "dbhost"));
    EXPECT_EQ(ini.GetString("Cassa", "Modo", "nessuno"), QString("nessuno"));
    // A file that is not there reads as one with no sections, without an error.
    EXPECT_TRUE(CIni(m_dir.filePath("manca.ini")).GetSectionNames().isEmpty());
}

TEST_F(Ini, RewriteKeepsOrderCommentsAndSpellingAndChangesOnlyWhatWasWritten) {
    writeFile("; configurazioni\n"
              "[Negozio]\n"
              "Modo=client\n"
              "Foto Dir = /dati/foto\n"
              "\n"
              "[Magazzino]\n"
              "Modo=server\n");
    CIni ini(path());
    // Found by a match without case, the line keeps the file's "Modo" and takes only the new
    // value.
    ASSERT_TRUE(ini.WriteString("negozio", "MODO", "embedded"));
    // A new key goes after the last key of its section, before the blank line that parts it from
    // the next.
    ASSERT_TRUE(ini.WriteString("Negozio", "Report Path", "/dati/report"));
    // A new section goes to the end of the file after a blank line. Its value is written in quotes
    // because reading trims bare outer blanks.
    ASSERT_TRUE(ini.WriteString("Cassa", "dbhost", " server 1 "));
    EXPECT_EQ(readFile(), QByteArray("; configurazioni\n"
                                     "[Negozio]\n"
                                     "Modo=embedded\n"
                                     "Foto Dir = /dati/foto\n"
                                     "Report Path=/dati/report\n"
                                     "\n"
                                     "[Magazzino]\n"
                                     "Modo=server\n"
                                     "\n"
                                     "[Cassa]\n"
                                     "dbhost=\" server 1 \"\n"));
    EXPECT_EQ(ini.GetString("Cassa", "dbhost"), QString(" server 1 "));

    // The given pairs replace the whole section: "Modo" and "Report Path" are gone, yet the
    // section keeps its place before "Magazzino". A value with quotes of its own must come back
    // with them, not stripped as if they were the file's.
    ASSERT_TRUE(ini.WriteSection("Negozio", {{"Cfg", "x"}, {"Foto Dir", "\"tra virgolette\""}}));
    EXPECT_EQ(ini.GetKeyNames("Negozio"), QStringList({"Cfg", "Foto Dir"}));
    EXPECT_EQ(ini.GetString("Negozio", "Foto Dir"), QString("\"tra virgolette\""));
    EXPECT_EQ(ini.GetSectionNames(), QStringList({"Negozio", "Magazzino", "Cassa"}));

    ASSERT_TRUE(ini.DeleteSection("Magazzino"));
    // The second call finds nothing to delete and says so.
    EXPECT_FALSE(ini.DeleteSection("Magazzino"));
    ASSERT_TRUE(ini.DeleteKey("Cassa", "dbhost"));
    EXPECT_EQ(ini.GetSectionNames(), QStringList({"Negozio", "Cassa"}));
    // Deleting the last key leaves the section in place, empty.
    EXPECT_TRUE(ini.GetKeyNames("Cassa").isEmpty());
}

// A file written with CRLF line ends (by the Windows program or an editor) keeps them.
TEST_F(Ini, RewriteKeepsTheFilesLineEnds) {
    writeFile("; configurazioni\r\n[Negozio]\r\nModo=client\r\n");
    CIni ini(path());
    ASSERT_TRUE(ini.WriteString("Negozio", "Modo", "embedded"));
    ASSERT_TRUE(ini.WriteString("Cassa", "dbhost", "server"));
    // The changed line and the added ones, the blank line included, all end in CRLF.
    EXPECT_EQ(readFile(), QByteArray("; configurazioni\r\n[Negozio]\r\nModo=embedded\r\n\r\n[Cassa]\r\n"
                                     "dbhost=server\r\n"));
    EXPECT_EQ(ini.GetString("Negozio", "Modo"), QString("embedded"));
}

TEST_F(Ini, WritesAreOwnerOnlyAndReportTheirRealOutcome) {
    // The folder "nuova" does not exist yet: the write has to create it too.
    CIni ini(m_dir.filePath("nuova/corvaBiz.ini"));
    ASSERT_TRUE(ini.WriteString("Default", "Cfg", "Negozio"));
    // Qt reports the rights of the file's owner and those of the current user apart; here they are
    // the same person, so both pairs are expected, and nothing for group or others.
    EXPECT_EQ(QFile::permissions(ini.GetPathName()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadUser | QFileDevice::WriteUser);

    // An existing file with wider rights is narrowed by the next write.
    writeFile("[Negozio]\nModo=client\n");
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    CIni other(path());
    ASSERT_TRUE(other.WriteString("Negozio", "dbpassword", "segreta"));
    EXPECT_FALSE(QFile::permissions(path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    // Names and values that would break the file's lines are refused and change nothing.
    const QByteArray before = readFile();
    // Written as it is, this value would add a second "Modo" line to the file.
    EXPECT_FALSE(other.WriteString("Negozio", "Modo", "client\nModo=server"));
    // Read back, this line would be key "a" with the value "b=x".
    EXPECT_FALSE(other.WriteString("Negozio", "a=b", "x"));
    EXPECT_FALSE(other.WriteString("Negozio", "", "x"));
    // The "]" would end the section's name early.
    EXPECT_FALSE(other.WriteString("Neg]ozio", "Modo", "x"));
    // A lone carriage return is refused as well, and the section keeps its old keys.
    EXPECT_FALSE(other.WriteSection("Negozio", {{"Modo", "a\rb"}}));
    EXPECT_EQ(readFile(), before);

    // Nobody can create a folder under /proc, root included, so this write fails for whoever runs
    // the test.
    EXPECT_FALSE(CIni("/proc/non-scrivibile/corvaBiz.ini").WriteString("Default", "Cfg", "x"));
    EXPECT_FALSE(CIni().WriteString("Default", "Cfg", "x"));
}

} // namespace

// A file another editor wrote in WIN1252 (here a password with "è" and "€") keeps every
// value when any key is written; the file becomes UTF-8.
TEST_F(Ini, AFileThatIsNotUtf8IsReadAsWin1252AndKeepsItsValues) {
    // In WIN1252 the byte E8 is "è" and 80 is "€". Followed by a carriage return they are no valid
    // UTF-8, which is what tells the encodings apart here.
    writeFile("[Negozio]\r\ndbpassword=caff\xe8\x80\r\nModo=client\r\n");
    {
        CIni ini(path());
        EXPECT_EQ(ini.GetString("Negozio", "dbpassword"), QString::fromUtf8("caffè€"));
        ASSERT_TRUE(ini.WriteString("Negozio", "Modo", "server"));
    }
    const QByteArray after = readFile();
    EXPECT_TRUE(after.contains("dbpassword=caff\xc3\xa8\xe2\x82\xac")) << after.toStdString();
    EXPECT_FALSE(after.contains("\xef\xbf\xbd")); // no replacement character
    // A new CIni must now read the file as UTF-8; taken for WIN1252 again, the "è" would become
    // two characters.
    EXPECT_EQ(CIni(path()).GetString("Negozio", "dbpassword"), QString::fromUtf8("caffè€"));
    EXPECT_EQ(CIni(path()).GetString("Negozio", "Modo"), QString("server"));
}
