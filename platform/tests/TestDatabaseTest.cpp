#include "platform/testing/CTestDatabase.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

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

} // namespace
