#include "platform/CDataFolder.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The mode bits of a path, as the system keeps them.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A new data folder: every subfolder made, the database folder its owner's only whatever the
// umask lets through; a second start leaves what it finds.
TEST(DataFolder, MakesItsFoldersWithTheDatabaseFolderOwnersOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath("dati");
    const QByteArray saved = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", QFile::encodeName(home));
    const mode_t mask = ::umask(022);
    QString error;
    const bool made = CDataFolder::Ensure(&error);
    ::umask(mask);
    EXPECT_TRUE(made) << error.toStdString();
    for (const char* sub : {"log", "DBBackup", "foto", "report", "exchange"})
        EXPECT_TRUE(QDir(home + "/" + sub).exists()) << sub;
    EXPECT_EQ(CDataFolder::DatabaseFolder(), home + "/db");
    EXPECT_EQ(modeOf(home + "/db"), mode_t(0700));

    EXPECT_TRUE(CDataFolder::Ensure(&error)) << "an existing folder is fine";
    EXPECT_EQ(modeOf(home + "/db"), mode_t(0700));

    // A data folder that cannot be made says which one.
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    qputenv("CORVABIZ_HOME", QFile::encodeName(dir.filePath("file")));
    EXPECT_FALSE(CDataFolder::Ensure(&error));
    EXPECT_TRUE(error.contains(dir.filePath("file"))) << error.toStdString();
    qputenv("CORVABIZ_HOME", saved);
}

} // namespace
