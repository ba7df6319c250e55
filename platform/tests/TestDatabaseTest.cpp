#include "platform/testing/CTestDatabase.h"
#include "platform/testing/TestScratchFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long long count(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// The header of a database file as fbstat shows it (the file attached by no one).
QString header(const QString& path) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", CTestDatabase::TestFolder() + "/firebird");
    env.insert("FIREBIRD_LOCK", CTestDatabase::TestFolder() + "/firebird/lock");
    env.insert("ISC_USER", "SYSDBA");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("fbstat", {"-h", path});
    return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAll()) : QString();
}

// Each test database is the template as it is, whatever the test before it wrote, also when a
// copy still attached cannot be made the template again; a copy needs no durability (no forced
// writes), the template keeps its own.
TEST(TestDatabase, EachTestStartsFromTheTemplateWhateverTheOneBeforeWrote) {
    const char* const kWritten = "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PROVA_COPIA'";
    {
        CTestDatabase first;
        first.db().ExecuteSQL("CREATE TABLE PROVA_COPIA (ID INTEGER NOT NULL PRIMARY KEY)");
        first.db().ExecuteSQL("INSERT INTO PROVA_COPIA VALUES (1)");
        first.db().ExecuteSQL("DELETE FROM CONFIGURAZIONE");
        EXPECT_EQ(count(first.db(), kWritten), 1);
    }
    const long long settings = [] {
        CTestDatabase fresh;
        return count(fresh.db(), "SELECT COUNT(*) FROM CONFIGURAZIONE");
    }();
    // A copy another connection still has attached when its test database goes is never made
    // the template under it: the next test gets a copy of its own, and the connection keeps
    // reading what it wrote.
    CDatabase still;
    QString path;
    {
        CTestDatabase second;
        EXPECT_EQ(count(second.db(), kWritten), 0);
        EXPECT_EQ(count(second.db(), "SELECT COUNT(*) FROM CONFIGURAZIONE"), settings);
        second.db().ExecuteSQL("CREATE TABLE PROVA_COPIA (ID INTEGER NOT NULL PRIMARY KEY)");
        second.db().ExecuteSQL("INSERT INTO PROVA_COPIA VALUES (2)");
        ASSERT_TRUE(still.Open(second.Params()));
        path = second.Path();
    }
    {
        CTestDatabase third;
        EXPECT_NE(third.Path(), path);
        EXPECT_EQ(count(third.db(), kWritten), 0);
    }
    EXPECT_EQ(count(still, "SELECT COUNT(*) FROM PROVA_COPIA WHERE ID = 2"), 1);
    still.Close();

    CTestDatabase last;
    EXPECT_EQ(count(last.db(), kWritten), 0);
    last.db().Close();
    const QString copy = header(last.Path());
    const QString tmpl = header(CTestDatabase::TemplatePath());
    ASSERT_TRUE(copy.contains("Page size")) << copy.toStdString();
    ASSERT_TRUE(tmpl.contains("Page size")) << tmpl.toStdString();
    EXPECT_FALSE(copy.contains("force write")) << copy.toStdString();
    EXPECT_TRUE(tmpl.contains("force write")) << tmpl.toStdString();
}

// A test may put another file in its database's place, as a restore does: that file is made
// the template again, byte for byte but for the flag of forced writes, and the next test starts
// from the template.
TEST(TestDatabase, ACopyAnotherFileTookThePlaceOfIsMadeTheTemplateAgain) {
    const char* const kWritten = "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PROVA_SOSTITUTA'";
    const auto contents = [](const QString& path) {
        QFile file(path);
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The header's flags (byte 42): a copy has no forced writes.
        if (bytes.size() > 43)
            bytes[42] = bytes[43] = 0;
        return bytes;
    };
    { CTestDatabase before; }
    QString path;
    {
        CTestDatabase replaced;
        path = replaced.Path();
        replaced.db().Close();
        const QString other = path + ".altro";
        QFile::remove(other);
        ASSERT_TRUE(QFile::copy(path, other));
        {
            CDatabaseParams params = replaced.Params();
            params.path = other;
            CDatabase db;
            ASSERT_TRUE(db.Open(params));
            db.ExecuteSQL("CREATE TABLE PROVA_SOSTITUTA (ID INTEGER NOT NULL PRIMARY KEY)");
            EXPECT_EQ(count(db, kWritten), 1);
        }
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(other, path));
    }
    // (Where the copies are clones, a copy used is removed instead.)
    if (QFileInfo::exists(path)) {
        EXPECT_TRUE(contents(path) == contents(CTestDatabase::TemplatePath()));
    }
    CTestDatabase next;
    EXPECT_EQ(count(next.db(), kWritten), 0);
}

// What a file holds, byte for byte (through a link).
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CDatabaseParams at(const QString& path) {
    CDatabaseParams p;
    p.path = path;
    return p;
}

const char* const kLeft = "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PROVA_LASCIATA'";

// A copy put at a path of the test's choosing is the template byte for byte, its forced writes
// too, whatever the copy put before it wrote.
TEST(TestDatabase, ACopyPutAtAPathIsTheTemplateWhateverTheOneBeforeWrote) {
    QTemporaryDir dir(TestScratchFolder() + "/posta-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("db/prova.fdb");
    const QByteArray tmpl = bytesOf(CTestDatabase::TemplatePath());
    CTestDatabaseFile file;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(file.PutAt(path));
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(bytesOf(path) == tmpl);
        CDatabase db;
        ASSERT_TRUE(db.Open(at(path)));
        EXPECT_EQ(count(db, kLeft), 0);
        db.ExecuteSQL("CREATE TABLE PROVA_LASCIATA (ID INTEGER)");
        db.ExecuteSQL("DELETE FROM CONFIGURAZIONE");
        db.Close();
        // Dropped at the end of a test, or put anew in its place by the next round.
        if (round == 1)
            file.Drop();
    }
}

// A copy a test leaves otherwise than it was put (still attached, another file in its place,
// linked twice, a link in its place, another mode) stays as the test left it, and no copy put
// after it is that file.
TEST(TestDatabase, ACopyLeftOtherwiseThanItWasPutIsGivenToNoOne) {
    QTemporaryDir dir(TestScratchFolder() + "/lasciata-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("db/prova.fdb");
    const QString other = dir.filePath("altra.fdb");
    const QByteArray tmpl = bytesOf(CTestDatabase::TemplatePath());
    const auto name = [](const QString& p) { return QFile::encodeName(p); };
    // The file the path leads to.
    const auto inode = [&](const QString& p) {
        struct stat st {};
        return ::stat(name(p).constData(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
    };
    std::unique_ptr<CDatabase> held;
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"attached",
         [&] {
             held = std::make_unique<CDatabase>();
             return held->Open(at(path));
         }},
        {"replaced",
         [&] {
             return QFile::copy(path, path + ".nuovo") &&
                    ::rename(name(path + ".nuovo").constData(), name(path).constData()) == 0;
         }},
        {"linked twice", [&] { return ::link(name(path).constData(), name(path + ".due").constData()) == 0; }},
        {"a link in its place",
         [&] { return QFile::rename(path, path + ".vero") && QFile::link(path + ".vero", path); }},
        {"another mode", [&] { return ::chmod(name(path).constData(), 0644) == 0; }},
    };
    for (const auto& [what, leave] : cases) {
        SCOPED_TRACE(what);
        QDir(dir.filePath("db")).removeRecursively();
        CTestDatabaseFile file;
        ASSERT_TRUE(file.PutAt(path));
        {
            CDatabase db;
            ASSERT_TRUE(db.Open(at(path)));
            db.ExecuteSQL("CREATE TABLE PROVA_LASCIATA (ID INTEGER)");
        }
        ASSERT_TRUE(leave());
        const long long left = inode(path);
        // (What an attached file holds is the engine's to change.)
        const QByteArray bytes = held ? QByteArray() : bytesOf(path);
        file.Drop();
        for (int next = 0; next < 2; ++next) {
            CTestDatabaseFile put;
            ASSERT_TRUE(put.PutAt(other));
            EXPECT_NE(inode(other), left);
            EXPECT_TRUE(bytesOf(other) == tmpl);
        }
        EXPECT_EQ(inode(path), left);
        if (held) {
            EXPECT_EQ(count(*held, kLeft), 1);
            held.reset();
        } else {
            EXPECT_TRUE(bytesOf(path) == bytes);
        }
    }
}

} // namespace
