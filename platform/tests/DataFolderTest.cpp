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

// A new data folder: it and every subfolder its owner's only (0700) whatever the umask lets
// through; a second start leaves what it finds, but a data folder left open to others (an
// earlier version made it with the umask) is closed.
TEST(DataFolder, MakesItsFoldersOwnersOnlyAndClosesAnOpenOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath("dati");
    const QByteArray saved = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", QFile::encodeName(home));
    const mode_t mask = ::umask(022);
    QString error;
    const bool made = CDataFolder::Ensure(&error);
    EXPECT_TRUE(made) << error.toStdString();
    EXPECT_EQ(modeOf(home), mode_t(0700));
    for (const char* sub : {"db", "log", "DBBackup", "foto", "report", "exchange"})
        EXPECT_EQ(modeOf(home + "/" + sub), mode_t(0700)) << sub;
    EXPECT_EQ(CDataFolder::DatabaseFolder(), home + "/db");

    // An earlier version's data folder, open to all, with a dump in it.
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home + "/foto").constData(), 0750), 0);
    EXPECT_TRUE(CDataFolder::Ensure(&error)) << "an existing folder is fine";
    EXPECT_EQ(modeOf(home), mode_t(0700));
    EXPECT_EQ(modeOf(home + "/db"), mode_t(0700));
    EXPECT_EQ(modeOf(home + "/foto"), mode_t(0750)) << "a subfolder the user set is his choice";
    ::umask(mask);

    // A data folder that cannot be made says which one.
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    qputenv("CORVABIZ_HOME", QFile::encodeName(dir.filePath("file")));
    EXPECT_FALSE(CDataFolder::Ensure(&error));
    EXPECT_TRUE(error.contains(dir.filePath("file"))) << error.toStdString();
    qputenv("CORVABIZ_HOME", saved);
}

} // namespace
