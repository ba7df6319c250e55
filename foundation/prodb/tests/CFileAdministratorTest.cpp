#include "prodb/CFileAdministrator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CFileAdministratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("archivio")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sorgenti/album.2024")));
        m_archive = m_dir.filePath(QStringLiteral("archivio"));
    }

    QString Write(const QString& relative, const QByteArray& content) {
        const QString path = m_dir.filePath(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QString m_archive;
};

} // namespace

TEST_F(CFileAdministratorTest, ArchiveNames) {
    const QString source = QStringLiteral("C:\\foto\\img.jpeg");
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "12ab-3", source, true),
              QStringLiteral("art_12AB_3.jpeg"));
    // With a trailing separator the folder is the same.
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive + "/", "art", "12ab-3", source, true),
              QStringLiteral("art_12AB_3.jpeg"));
    // Letters outside A-Z and any other character become '_'.
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "cat", "perché 1/2", "/x/a.png", false),
              QStringLiteral("cat_PERCH__1_2.png"));
    // No extension: the name ends with the '.'; a '.' in a folder name is no extension.
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "7", "/tmp/senza", false),
              QStringLiteral("art_7."));
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "7", "/tmp/album.2024/senza", false),
              QStringLiteral("art_7."));

    // Collisions: the first free -n when a fresh name is wanted, the plain name otherwise.
    Write("archivio/art_12AB_3.jpeg", "a");
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "12ab-3", source, true),
              QStringLiteral("art_12AB_3-1.jpeg"));
    Write("archivio/art_12AB_3-1.jpeg", "b");
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "12ab-3", source, true),
              QStringLiteral("art_12AB_3-2.jpeg"));
    EXPECT_EQ(CFileAdministrator::GetFileName(m_archive, "art", "12ab-3", source, false),
              QStringLiteral("art_12AB_3.jpeg"));
}

TEST_F(CFileAdministratorTest, ArchiveFile) {
    const QString source = Write("sorgenti/album.2024/foto.jpg", "prima");
    QString name = QStringLiteral("stale");

    ASSERT_TRUE(CFileAdministrator::ArchiveFile(m_archive, "art", "000042", source, name, false));
    EXPECT_EQ(name, QStringLiteral("art_000042.jpg"));
    EXPECT_EQ(Read(m_archive + "/art_000042.jpg"), QByteArray("prima"));

    // A fresh name next to an existing one.
    ASSERT_TRUE(CFileAdministrator::ArchiveFile(m_archive, "art", "000042", source, name, false));
    EXPECT_EQ(name, QStringLiteral("art_000042-1.jpg"));

    // Overwrite: the same name, the new content.
    const QString changed = Write("sorgenti/album.2024/foto.jpg", "dopo");
    ASSERT_TRUE(CFileAdministrator::ArchiveFile(m_archive, "art", "000042", changed, name, true));
    EXPECT_EQ(name, QStringLiteral("art_000042.jpg"));
    EXPECT_EQ(Read(m_archive + "/art_000042.jpg"), QByteArray("dopo"));

    // Archiving the archived file onto itself keeps it.
    ASSERT_TRUE(CFileAdministrator::ArchiveFile(m_archive, "art", "000042", m_archive + "/art_000042.jpg",
                                                name, true));
    EXPECT_EQ(name, QStringLiteral("art_000042.jpg"));
    EXPECT_EQ(Read(m_archive + "/art_000042.jpg"), QByteArray("dopo"));
    EXPECT_FALSE(QFile::exists(m_archive + "/art_000042.jpg.part"));

    // A missing source, an empty one or a folder: false with an empty name.
    name = QStringLiteral("stale");
    EXPECT_FALSE(
        CFileAdministrator::ArchiveFile(m_archive, "art", "1", m_dir.filePath("manca.jpg"), name, false));
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(CFileAdministrator::ArchiveFile(m_archive, "art", "1", QString(), name, false));
    EXPECT_FALSE(
        CFileAdministrator::ArchiveFile(m_archive, "art", "1", m_dir.filePath("sorgenti"), name, false));

    // A folder that does not exist: the copy fails.
    EXPECT_FALSE(CFileAdministrator::ArchiveFile(m_dir.filePath("nessuna"), "art", "1", source, name, false));
    EXPECT_EQ(name, QString());
}

TEST_F(CFileAdministratorTest, RemoveFile) {
    Write("archivio/art_1.jpg", "x");
    EXPECT_TRUE(CFileAdministrator::RemoveFile(m_archive, "art_1.jpg"));
    EXPECT_FALSE(QFile::exists(m_archive + "/art_1.jpg"));
    EXPECT_TRUE(CFileAdministrator::RemoveFile(m_archive, "art_1.jpg")); // already gone
    EXPECT_FALSE(CFileAdministrator::RemoveFile(m_archive, QString()));

    // Only files of the archive folder: a path in the name is refused and the file stays.
    const QString outside = Write("sorgenti/foto.jpg", "utente");
    EXPECT_FALSE(CFileAdministrator::RemoveFile(m_archive, "../sorgenti/foto.jpg"));
    EXPECT_FALSE(CFileAdministrator::RemoveFile(m_archive, outside));
    EXPECT_TRUE(QFile::exists(outside));
}
