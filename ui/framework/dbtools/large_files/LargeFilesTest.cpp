// A compressed backup whose member passes 4 GiB, made and restored. It takes minutes and some
// 15 GB of disk, so it is a program of its own, large_files: built with the others, run by hand
// (README), not a case of the suite.
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/tests/ToolFixture.h"
#include "platform/MessageBoxResponder.h"
#include "prodb/CUnzipper.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Its data folder (some 15 GB) on disk, in the temporary folder, never in the tests' folder in
// memory: set before anything asks where that is.
[[maybe_unused]] const bool g_onDisk = [] {
    qputenv("CORVA_TEST_COPY_DIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/corva-large-files")));
    return true;
}();

class LargeFiles : public ToolFixture {
protected:
    CMessageBoxResponder m_messages;
};

std::string logEnd(const CBackupAdministrator& b) {
    QFile log(b.GetLogFilename());
    log.open(QIODevice::ReadOnly);
    return "\n" + log.readAll().right(1500).toStdString();
}

} // namespace

TEST_F(LargeFiles, CompressedBackupPast4GBIsMadeAndRestored) {
    configure();
    // Settings rows as the program stores them (a key, a text value of up to 255 characters),
    // so many that gbak's output passes 4 GiB: 18 million of 255 characters. A block a
    // statement, each committed on its own.
    constexpr int kBlocks = 18;
    constexpr int kRows = 1000000;
    QStringList fill;
    for (int block = 0; block < kBlocks; ++block)
        fill << QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                               "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('bk/%2/' || :i, "
                               "LPAD('', 255, UUID_TO_CHAR(GEN_UUID()))); i = i + 1; END END")
                    .arg(kRows)
                    .arg(block);
    execute(embedded(), fill);
    CDatabase* program = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    program->Open(embedded());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/'");
    ASSERT_EQ(scalar(*program, count), QString::number(kBlocks * kRows));

    CBackupAdministrator b;
    b.NewBkpFilename(true, false);
    ASSERT_EQ(b.Backup(), 1) << m_messages.LastText().toStdString() << logEnd(b);
    const QString file = b.GetBkpFilename();
    {
        CUnzipper zip;
        QList<CUnzipper::Member> members;
        ASSERT_TRUE(zip.OpenZip(file) && zip.Members(members));
        ASSERT_EQ(members.size(), 1);
        EXPECT_GT(members[0].size, qint64(4) << 30);
    }

    program->ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/0/'");
    CBackupAdministrator r;
    r.SetRestore(1);
    r.SetBkpFilename(file);
    ASSERT_EQ(r.Restore(true, false), 1) << m_messages.LastText().toStdString() << logEnd(r);
    ASSERT_TRUE(program->IsOpen());
    EXPECT_EQ(scalar(*program, count), QString::number(kBlocks * kRows));
    program->Close();
    QFile::remove(r.KeptDatabaseName());
}
