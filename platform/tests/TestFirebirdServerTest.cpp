/*
 * Starts two temporary Firebird servers, opens databases through CDatabase and through the isql-fb
 * tool, and checks who gets in. Each refusal case alters one part of access that works: the
 * password, the server or the database path. The inner block sets the servers' lifetime, so the
 * checks after it run against a server that has been destroyed.
 */
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs isql-fb against a server database with the given environment; its output, or "<failed>".
QString isql(const QProcessEnvironment& env, const QString& database, const QByteArray& sql) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first SQL error and exits with a non-zero code, which the return
    // below turns into "<failed>".
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), database});
    if (!p.waitForStarted())
        return QStringLiteral("<failed>");
    p.write(sql);
    // Closing the input gives isql its end of file, so it exits without a QUIT in the script.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QString out = QString::fromLocal8Bit(p.readAll());
    return p.exitCode() == 0 ? out : QStringLiteral("<failed>") + out;
}

TEST(TestFirebirdServer, ServesItsFolderOnItsOwnPortUntilItGoes) {
    CDatabaseParams params;
    QString folder;
    {
        CTestFirebirdServer server;
        ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
        CTestFirebirdServer second;
        ASSERT_TRUE(second.IsRunning()) << second.Error().toStdString();
        EXPECT_NE(server.Port(), second.Port());
        EXPECT_GE(server.Password().size(), 20);
        EXPECT_NE(server.Password(), second.Password());

        const QString path = server.CopyTemplateDatabase();
        ASSERT_FALSE(path.isEmpty());
        // Params and folder are kept outside the block because the last checks need them after the
        // server is gone.
        params = server.Params(path);
        folder = server.Folder();
        CDatabase db;
        ASSERT_TRUE(db.Open(params));
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.exec(
            "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        ASSERT_TRUE(q.next());
        // An embedded connection would have no remote protocol, so this value proves that the
        // attachment came over the network.
        EXPECT_EQ(q.value(0).toString().trimmed(), QString("TCPv4"));
        db.Close();

        // The tools get the credentials from their environment only.
        const QString target = server.HostAndPort() + ':' + path;
        EXPECT_TRUE(isql(server.ToolEnvironment(), target, "SELECT 'pronto' FROM RDB$DATABASE;\n")
                        .contains("pronto"));
        QProcessEnvironment wrong = server.ToolEnvironment();
        wrong.insert("ISC_PASSWORD", "sbagliata");
        EXPECT_TRUE(isql(wrong, target, "SELECT 1 FROM RDB$DATABASE;\n").startsWith("<failed>"));
        // The other server does not know this one's password.
        CDatabaseParams other = second.Params(second.CopyTemplateDatabase());
        other.password = server.Password();
        EXPECT_THROW(db.Open(other), CDBException);

        // Databases outside the server's folder are refused.
        QTemporaryDir elsewhere;
        CDatabaseParams outside = params;
        // Everything but the path comes from the working parameters, and the file is a real
        // database copy, so its location is what gets refused.
        outside.path = elsewhere.filePath("altro.fdb");
        ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), outside.path));
        EXPECT_THROW(db.Open(outside), CDBException);
    }
    // Gone: the server no longer answers and its folder is removed.
    CDatabase db;
    EXPECT_THROW(db.Open(params), CDBException);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
