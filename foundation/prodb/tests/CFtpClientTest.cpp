/*
 * Tests CFtpClient against a real FTP server run as a child process. For each test the fixture
 * finds a suitable Python, writes the server script to a temporary folder, starts it and reads the
 * port it chose from its first output line. The tests point a client at that port and compare
 * files in two folders, the server's home and the client's side, together with the exact error
 * texts. Stopping the server is left to TearDown, which one test also calls early.
 */
#include "prodb/CFtpClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Neither text occurs in the client's own messages, so finding one in an error means that it
// leaked from the login.
const QString kUser = QStringLiteral("utente-ftp");
const QString kPassword = QStringLiteral("parola-segreta");

// A real FTP server (pyftpdlib) on 127.0.0.1 with one user whose home is a temporary folder.
// Its refusal of a login echoes the user name and password it got, as some servers do.
const char kServerScript[] = R"PY(
import logging, os, sys
from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)

class EchoingAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        try:
            DummyAuthorizer.validate_authentication(self, username, password, handler)
        except AuthenticationFailed:
            raise AuthenticationFailed("login incorrect for %s with %s" % (username, password))

authorizer = EchoingAuthorizer()
authorizer.add_user(os.environ["FTP_TEST_USER"], os.environ["FTP_TEST_PASSWORD"], sys.argv[1], perm="elradfmwMT")
# Users whose names and password are words of the client's own texts.
authorizer.add_user("file", "e", sys.argv[1], perm="elradfmwMT")
authorizer.add_user("server", "o", sys.argv[1], perm="elradfmwMT")

class Handler(FTPHandler):
    pass

Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), Handler)
sys.stdout.write("%d\n" % server.address[1])
sys.stdout.flush()
server.serve_forever()
)PY";

// The Debian interpreter has the server module; a python3 earlier on the PATH may not.
QString PythonWithFtpServer() {
    // The fixed path goes first, so the interpreter found on the PATH is tried only when that one
    // is absent or lacks the module.
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString& python : candidates) {
        if (!QFile::exists(python))
            continue;
        QProcess probe;
        // Importing the module is the whole probe: Python exits with a code other than 0 when the
        // import fails.
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    // Empty when no candidate can import the module; SetUp turns that into a failure with a hint.
    return QString();
}

// Each test gets its own server process and its own pair of folders, so files left by one test
// cannot affect another.
class CFtpClientTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but gtest still calls TearDown, which therefore
    // checks whether a server is running at all.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid() && m_local.isValid());
        const QString python = PythonWithFtpServer();
        ASSERT_FALSE(python.isEmpty()) << "python3-pyftpdlib is not installed (scripts/install-deps)";
        QFile script(m_local.filePath(QStringLiteral("server.py")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kServerScript);
        script.close();

        // Starts from the system environment so that Python keeps its usual settings, and adds the
        // login the script reads at its start. It must be set before start().
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FTP_TEST_USER"), kUser);
        env.insert(QStringLiteral("FTP_TEST_PASSWORD"), kPassword);
        m_server.setProcessEnvironment(env);
        m_server.start(python, {script.fileName(), m_root.path()});
        ASSERT_TRUE(m_server.waitForStarted(10000));
        // Bounded wait for the port line.
        for (int waited = 0; !m_server.canReadLine() && waited < 15000; waited += 100)
            m_server.waitForReadyRead(100);
        // The script binds to port 0, so the system picks a free port and the script prints it.
        // After a timeout or an early exit the line is empty, toInt gives 0 and the next check
        // fails with the server's error output.
        const QByteArray line = m_server.readLine().trimmed();
        m_port = line.toInt();
        ASSERT_GT(m_port, 0) << "FTP server did not start: " << m_server.readAllStandardError().constData();
    }

    // Asks the server to end, and kills it if it has not done so within 5 seconds. The state check
    // makes a second call harmless, which UnreachableOrInvalidServer relies on.
    void TearDown() override {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
    }

    // Sets address and login but does not connect; the defaults are the user the server knows, and
    // a test passes others to have the login refused.
    void Configure(CFtpClient& ftp, const QString& user = kUser, const QString& password = kPassword) const {
        ftp.SetServer(QStringLiteral("127.0.0.1:%1").arg(m_port));
        ftp.SetUsername(user);
        ftp.SetPassword(password);
    }

    // Replaces the whole content; the data is on disk once f is destroyed at the return. It
    // returns void because ASSERT_TRUE needs that, and a failure leaves only this helper, not the
    // test.
    static void WriteFile(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The marker keeps a file that is absent from passing for an empty one.
    static QByteArray ReadFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every byte value 64 times, then mixed line ends: 64 * 256 + 4 = 16388 bytes. A transfer in
    // text mode could convert the line ends, and code that stops at a zero byte would cut the data
    // short.
    static QByteArray BinaryContent() {
        QByteArray data;
        for (int round = 0; round < 64; ++round)
            for (int b = 0; b < 256; ++b)
                data.append(static_cast<char>(b));
        // A CR LF pair, a lone LF and a lone CR.
        data.append("\r\n\n\r");
        return data;
    }

    QTemporaryDir m_root;  // the server's files
    QTemporaryDir m_local; // the client's files
    QProcess m_server;
    int m_port = 0;
};

} // namespace

// Sends a file up and fetches it back through one connection, comparing bytes on each side.
TEST_F(CFtpClientTest, PutAndGetInBinaryMode) {
    // The target folder is made directly in the server's home, so the upload does not depend on
    // the client creating it.
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("scambio")));
    const QByteArray content = BinaryContent();
    const QString upload = m_local.filePath(QStringLiteral("invio.dat"));
    WriteFile(upload, content);

    CFtpClient ftp;
    Configure(ftp);
    ASSERT_TRUE(ftp.Open()) << qPrintable(ftp.GetLastError());
    // The remote name holds a folder and a space, and both must reach the server unchanged.
    ASSERT_TRUE(ftp.PutFile(upload, QStringLiteral("scambio/listino 2024.dat")))
        << qPrintable(ftp.GetLastError());
    EXPECT_EQ(ReadFile(m_root.filePath(QStringLiteral("scambio/listino 2024.dat"))), content);

    // Download into a new file, then over an existing one.
    const QString download = m_local.filePath(QStringLiteral("ricevuto.dat"));
    ASSERT_TRUE(ftp.GetFile(download, QStringLiteral("scambio/listino 2024.dat")))
        << qPrintable(ftp.GetLastError());
    EXPECT_EQ(ReadFile(download), content);
    // The old content is longer than the two bytes that replace it, so a file that was not cut to
    // its new length would show the rest.
    WriteFile(download, "vecchio contenuto, più lungo del nuovo? no");
    WriteFile(m_root.filePath(QStringLiteral("breve.txt")), "ok");
    ASSERT_TRUE(ftp.GetFile(download, QStringLiteral("breve.txt"))) << qPrintable(ftp.GetLastError());
    EXPECT_EQ(ReadFile(download), QByteArray("ok"));

    EXPECT_TRUE(ftp.Close());
    // After Close nothing is transferred.
    EXPECT_FALSE(ftp.GetFile(download, QStringLiteral("breve.txt")));
    EXPECT_EQ(ftp.GetLastError(), QStringLiteral("ERRORE: connessione FTP non aperta."));
}

// A failed download must leave the local file as it was, and a failed upload must leave nothing on
// the server.
TEST_F(CFtpClientTest, MissingRemoteFile) {
    const QString local = m_local.filePath(QStringLiteral("esistente.txt"));
    WriteFile(local, "da conservare");

    CFtpClient ftp;
    Configure(ftp);
    ASSERT_TRUE(ftp.Open()) << qPrintable(ftp.GetLastError());
    EXPECT_FALSE(ftp.GetFile(local, QStringLiteral("non_esiste.txt")));
    // The client's sentence comes first and the server's reply follows on a line of its own. Only
    // its code 550 is compared, since the wording after it belongs to the server.
    EXPECT_TRUE(ftp.GetLastError().startsWith(
        QStringLiteral("ERRORE: \nIl file non esiste sul server o non può essere letto.\n550 ")))
        << qPrintable(ftp.GetLastError());
    // The local file stays whole and no half-written file is left beside it.
    EXPECT_EQ(ReadFile(local), QByteArray("da conservare"));
    EXPECT_EQ(QDir(m_local.path()).entryList(QDir::Files).size(), 2); // server.py and esistente.txt

    // A local file that cannot be read is reported before anything is sent.
    EXPECT_FALSE(ftp.PutFile(m_local.filePath(QStringLiteral("manca.txt")), QStringLiteral("manca.txt")));
    EXPECT_EQ(ftp.GetLastError(), QStringLiteral("ERRORE: Impossibile leggere il file locale."));
    EXPECT_FALSE(QFile::exists(m_root.filePath(QStringLiteral("manca.txt"))));
}

TEST_F(CFtpClientTest, RefusedLoginKeepsTheCredentialsOutOfTheError) {
    // The server's refusal will read "login incorrect for utente-ftp with sbagliata-123", so both
    // texts do come back to the client.
    const QString wrongPassword = QStringLiteral("sbagliata-123");
    CFtpClient ftp;
    Configure(ftp, kUser, wrongPassword);
    EXPECT_FALSE(ftp.Open());
    const QString error = ftp.GetLastError();
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "- ERRORE connessione: Accesso negato: nome utente o password non accettati dal server.")))
        << qPrintable(error);
    // The code shows that the server's reply is part of the error; without it the two checks below
    // would pass for a text that never held the echo.
    EXPECT_TRUE(error.contains(QStringLiteral("530"))) << qPrintable(error);
    // The server echoed both; neither reaches the text.
    EXPECT_FALSE(error.contains(kUser, Qt::CaseInsensitive)) << qPrintable(error);
    EXPECT_FALSE(error.contains(wrongPassword, Qt::CaseInsensitive)) << qPrintable(error);
    // A refused login leaves no connection to transfer with.
    EXPECT_FALSE(ftp.GetFile(m_local.filePath(QStringLiteral("x")), QStringLiteral("x")));
}

TEST_F(CFtpClientTest, AFolderNameIsNoFileToDownload) {
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("dir")));
    WriteFile(m_root.filePath(QStringLiteral("dir/a.txt")), "a");
    const QString local = m_local.filePath(QStringLiteral("esistente.txt"));
    WriteFile(local, "da conservare");
    CFtpClient ftp;
    Configure(ftp);
    ASSERT_TRUE(ftp.Open()) << qPrintable(ftp.GetLastError());
    // No name, a folder, the root and blanks: none names a file. The expected error has no 550
    // line, unlike that for a file missing on the server.
    for (const QString& remote : {QString(), QStringLiteral("dir/"), QStringLiteral("/"), QStringLiteral("  ")}) {
        // Names the remote path in any failure reported from this round.
        SCOPED_TRACE(remote.toStdString());
        EXPECT_FALSE(ftp.GetFile(local, remote));
        EXPECT_EQ(ftp.GetLastError(), QStringLiteral("ERRORE: Il file non esiste sul server o non può essere letto."));
        EXPECT_EQ(ReadFile(local), QByteArray("da conservare"));
    }
    // A real file in the folder is still fetched.
    EXPECT_TRUE(ftp.GetFile(local, QStringLiteral("dir/a.txt"))) << qPrintable(ftp.GetLastError());
    EXPECT_EQ(ReadFile(local), QByteArray("a"));
}

// Hiding the login by replacing it everywhere would damage the client's own sentence: "Il file non
// esiste sul server" contains both user names, "file" and "server", and both passwords, "e" and
// "o". Only the server's part may be masked.
TEST_F(CFtpClientTest, CredentialsThatAreWordsOfOurTextsLeaveThemWhole) {
    const struct {
        const char* user;
        const char* password;
    } users[] = {{"file", "e"}, {"server", "o"}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        CFtpClient ftp;
        Configure(ftp, QString::fromLatin1(u.user), QString::fromLatin1(u.password));
        ASSERT_TRUE(ftp.Open()) << qPrintable(ftp.GetLastError());
        EXPECT_FALSE(ftp.GetFile(m_local.filePath(QStringLiteral("x.txt")), QStringLiteral("non_esiste.txt")));
        EXPECT_TRUE(ftp.GetLastError().startsWith(
            QStringLiteral("ERRORE: \nIl file non esiste sul server o non può essere letto.\n550 ")))
            << qPrintable(ftp.GetLastError());
        // This error comes from the client alone, with no server reply, and must also stay whole.
        EXPECT_FALSE(ftp.PutFile(m_local.filePath(QStringLiteral("manca.txt")), QStringLiteral("manca.txt")));
        EXPECT_EQ(ftp.GetLastError(), QStringLiteral("ERRORE: Impossibile leggere il file locale."));
    }
    // A refused login of such a user: our text whole, the server's echo masked.
    CFtpClient refused;
    // A new client with a user the server knows and a password it refuses, so the reply echoes
    // "server" and "sbagliata".
    Configure(refused, QStringLiteral("server"), QStringLiteral("sbagliata"));
    EXPECT_FALSE(refused.Open());
    const QString error = refused.GetLastError();
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "- ERRORE connessione: Accesso negato: nome utente o password non accettati dal server.")))
        << qPrintable(error);
    // Only the password is searched for: the user name "server" rightly stands in the client's own
    // sentence.
    EXPECT_FALSE(error.contains(QStringLiteral("sbagliata"))) << qPrintable(error);
}

// Tells two failures apart by their texts: a valid address where nobody answers, and a text that
// is no plain address.
TEST_F(CFtpClientTest, UnreachableOrInvalidServer) {
    const int port = m_port;
    // Stopping a server that was just running gives a port that is valid but has no listener.
    // gtest calls TearDown again at the end, which then finds nothing to stop.
    TearDown(); // nothing listens there any more

    CFtpClient ftp;
    ftp.SetServer(QStringLiteral("127.0.0.1:%1").arg(port));
    ftp.SetUsername(kUser);
    ftp.SetPassword(kPassword);
    EXPECT_FALSE(ftp.Open());
    EXPECT_EQ(ftp.GetLastError(), QStringLiteral("- ERRORE connessione: Impossibile connettersi al server."));

    // A server text that would change the address (credentials, path, another scheme) is refused.
    for (const char* server : {"evil@127.0.0.1", "127.0.0.1/x", "file:///etc", "127.0.0.1 21"}) {
        // Only the address changes between rounds; the login set above stays in place.
        ftp.SetServer(QString::fromLatin1(server));
        EXPECT_FALSE(ftp.Open()) << server;
        // The text differs from that of a failed connection, so it shows that the address itself
        // was rejected.
        EXPECT_EQ(ftp.GetLastError(),
                  QStringLiteral("- ERRORE connessione: Indirizzo del server o nome del file non valido."))
            << server;
    }
}
