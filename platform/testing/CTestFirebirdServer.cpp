/*
 * Builds a self-contained Firebird root in a temporary folder and runs a server on it as a child
 * process. Preparation happens once: folder, links and copies, a configuration with a port marker,
 * and a security database made by the embedded engine from that configuration. Each launch then
 * fills in a port, starts the process and polls until a connection is accepted, so a stop and a
 * new start reuse the same folder, password and databases. Failures leave their reason in m_error
 * and no process. At the end the process must be gone before the database copies are given back,
 * and the folder goes last.
 */
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/TestDatabaseFile.h"
#include "platform/testing/TestScratchFolder.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// findExecutable looks in these folders only and in this order, not in PATH; isql-fb, in contrast,
// is looked up in PATH.
const QStringList kServerFolders = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                    QStringLiteral("/opt/firebird/bin")};

// A port of 127.0.0.1 that nobody listens on now (0 when none could be had).
int freePort() {
    // Binding to port 0 lets the kernel choose, and getsockname reads its choice back. The socket
    // is closed before returning, so the port is only likely to be free, not reserved.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof(a);
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Tells whether a TCP connection to the port succeeds; nothing is sent, so it proves a listener
// and not that a login would work.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    ::close(s);
    return ok;
}

// Letters and digits only, so the password can stand between single quotes in the CREATE USER
// statement and on a line of isql's input without escaping.
QString randomPassword() {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    // sizeof counts the closing zero byte, so one is taken off: 63 - 1 = 62, and bounded() gives
    // an index from 0 to 61.
    for (int i = 0; i < 24; ++i)
        out += QChar::fromLatin1(chars[QRandomGenerator::system()->bounded(int(sizeof(chars) - 1))]);
    return out;
}

// The last 2000 bytes of a log for an error message; empty when the file can't be opened, such as
// a log not written yet.
QString tail(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readAll().right(2000));
}

// QFile::copy refuses to overwrite, so the target is removed first; the result of the removal
// doesn't matter, as the copy then fails.
bool copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

CTestFirebirdServer::CTestFirebirdServer() : CTestFirebirdServer(Options()) {}

// A failed start doesn't throw: the object stays usable, IsRunning() gives false and m_error keeps
// the reason, which Stop() doesn't touch.
CTestFirebirdServer::CTestFirebirdServer(const Options& options) {
    if (!Start(options))
        Stop();
}

// The explicit Stop() comes first because a copy goes back to the process's copies only when no
// engine is attached to it. m_dir, declared first, is destroyed last, after the copies have left
// it.
CTestFirebirdServer::~CTestFirebirdServer() {
    Stop();
    // The server has let its databases go.
    m_copies.clear();
}

bool CTestFirebirdServer::IsRunning() const {
    return m_process && m_process->state() == QProcess::Running;
}

QString CTestFirebirdServer::Folder() const {
    return m_dir ? m_dir->path() : QString();
}

// FIREBIRD makes the engine take its configuration, plug-ins and messages from the temporary
// folder rather than the installed one. Credentials inherited from the caller's environment are
// taken out; runIsql puts its own in.
QProcessEnvironment CTestFirebirdServer::ServerEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("FIREBIRD"), Folder());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), Folder() + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), Folder() + QStringLiteral("/tmp"));
    return env;
}

QProcessEnvironment CTestFirebirdServer::ToolEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), User());
    env.insert(QStringLiteral("ISC_PASSWORD"), m_password);
    return env;
}

// Prepare() runs once, while each Launch() without a port picks a new one. Its files carry over
// between attempts because only firebird.conf depends on the port.
bool CTestFirebirdServer::Start(const Options& options) {
    if (!Prepare(options))
        return false;
    // The free port may be taken between the probe and the server's bind: try again then.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (Launch())
            return true;
    return false;
}

bool CTestFirebirdServer::Prepare(const Options& options) {
    const QString engine = CFirebirdEnvironment::InstalledEngineFolder();
    const QString server = QStandardPaths::findExecutable(QStringLiteral("firebird"), kServerFolders);
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (server.isEmpty() || isql.isEmpty() || !QFileInfo::exists(engine + QStringLiteral("/plugins"))) {
        m_error = QStringLiteral("Firebird server not installed (firebird3.0-server, firebird3.0-utils): "
                                 "run scripts/install-deps");
        return false;
    }
    // In the folder of the test databases' copies, in memory where the machine has it: the
    // security database is made, and the test's databases written, without waiting for a disk.
    m_dir = std::make_unique<QTemporaryDir>(TestScratchFolder() + QStringLiteral("/corva-fbserver-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("temporary folder not made");
        return false;
    }
    const QString root = Folder();
    QDir d(root);
    if (!d.mkpath(QStringLiteral("intl")) || !d.mkpath(QStringLiteral("lock")) ||
        !d.mkpath(QStringLiteral("tmp")) ||
        !QFile::link(engine + QStringLiteral("/plugins"), root + QStringLiteral("/plugins")) ||
        !QFile::link(engine + QStringLiteral("/firebird.msg"), root + QStringLiteral("/firebird.msg")) ||
        !copyFile(engine + QStringLiteral("/intl/libfbintl.so"),
                  root + QStringLiteral("/intl/libfbintl.so"))) {
        m_error = QStringLiteral("server folder not prepared in ") + root;
        return false;
    }
    // Character sets and plug-in lists do not load through links: copies.
    const QString intlConf = QFileInfo(engine + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath();
    // canonicalFilePath follows links to the real file and is empty for a missing one, so an
    // absent configuration file is skipped and only a failed copy is an error.
    const QString pluginsConf = QFileInfo(engine + QStringLiteral("/plugins.conf")).canonicalFilePath();
    if ((!intlConf.isEmpty() && !copyFile(intlConf, root + QStringLiteral("/intl/fbintl.conf"))) ||
        (!pluginsConf.isEmpty() && !copyFile(pluginsConf, root + QStringLiteral("/plugins.conf")))) {
        m_error = QStringLiteral("server configuration not copied");
        return false;
    }

    m_password = randomPassword();
    QString conf;
    // The marker stays in the template text, so that every launch can put in its own port.
    conf += QStringLiteral("RemoteServicePort = @PORT@\n");
    conf += QStringLiteral("RemoteBindAddress = 127.0.0.1\n");
    conf += QStringLiteral("ServerMode = Super\n");
    conf += QStringLiteral("SecurityDatabase = %1/security3.fdb\n").arg(root);
    // The root is the only folder whose databases the server opens, which is why
    // CopyTemplateDatabase puts its files there.
    conf += QStringLiteral("DatabaseAccess = Restrict %1\n").arg(root);
    if (options.packageConf.isEmpty())
        conf += options.udfFolder.isEmpty() ? QStringLiteral("UdfAccess = None\n")
                                            : QStringLiteral("UdfAccess = Restrict %1\n").arg(options.udfFolder);
    conf += QStringLiteral("ExternalFileAccess = None\n");
    // Both settings must name the plug-in that the CREATE USER statement below uses; otherwise
    // SYSDBA could not log in with the password made here.
    conf += QStringLiteral("AuthServer = Srp\n");
    conf += QStringLiteral("UserManager = Srp\n");
    conf += QString::fromUtf8(CTestDatabase::EngineSettings());
    // The package's server resolves a relative UdfAccess folder against its installation
    // folder; this server's root stands in for it.
    for (const QString& line : QString::fromUtf8(options.packageConf).split('\n')) {
        // Only an active Restrict line matches; a line commented out with # is copied as it is.
        // With the root /t/r, "UdfAccess = Restrict UDF;/srv/u" becomes "UdfAccess = Restrict
        // /t/r/UDF;/srv/u", since absoluteFilePath leaves absolute paths alone.
        static const QRegularExpression udf(QStringLiteral("^\\s*UdfAccess\\s*=\\s*Restrict\\s+(.*)$"));
        const QRegularExpressionMatch m = udf.match(line);
        if (!m.hasMatch()) {
            conf += line + '\n';
            continue;
        }
        QStringList folders;
        for (const QString& folder : m.captured(1).split(';', Qt::SkipEmptyParts))
            folders << QDir(root).absoluteFilePath(folder.trimmed());
        conf += QStringLiteral("UdfAccess = Restrict %1\n").arg(folders.join(';'));
    }
    // Launch() reads this template again at each start, so it must stay in the folder as long as
    // the server may be restarted.
    QFile confTemplate(root + QStringLiteral("/firebird.conf.in"));
    if (!confTemplate.open(QIODevice::WriteOnly) || confTemplate.write(conf.toUtf8()) < 0) {
        m_error = QStringLiteral("firebird.conf not written");
        return false;
    }
    confTemplate.close();
    // The embedded engine that makes the security database reads it too (the port is set at launch).
    QFile embeddedConf(root + QStringLiteral("/firebird.conf"));
    if (!embeddedConf.open(QIODevice::WriteOnly) ||
        embeddedConf.write(conf.toUtf8().replace("@PORT@", "3050")) < 0) {
        m_error = QStringLiteral("firebird.conf not written");
        return false;
    }
    embeddedConf.close();

    // The security database with its one user, made by isql on the embedded engine of this
    // folder. The password goes through isql's standard input.
    auto runIsql = [&](const QStringList& args, const QByteArray& input) {
        // Gives an empty string on success and the reason otherwise. Standard error is merged into
        // the output so that the reason includes isql's messages.
        QProcess p;
        QProcessEnvironment env = ServerEnvironment();
        env.insert(QStringLiteral("ISC_USER"), User());
        env.insert(QStringLiteral("ISC_PASSWORD"), m_password);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql, args);
        if (!p.waitForStarted(10000))
            return QStringLiteral("isql-fb not started");
        p.write(input);
        // Closing the channel gives isql the end of its input; without it isql would wait for more
        // statements until the time limit.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("isql-fb did not end");
        }
        const QString out = QString::fromLocal8Bit(p.readAll());
        // Output with SQLSTATE counts as a failure even when isql ends with exit code 0.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
            out.contains(QLatin1String("SQLSTATE")))
            return QStringLiteral("isql-fb failed: ") + out;
        return QString();
    };
    const QString security = root + QStringLiteral("/security3.fdb");
    // One isql for both: the database is made, then the user written into it.
    const QString why =
        runIsql({QStringLiteral("-q"), QStringLiteral("-b")},
                "CREATE DATABASE '" + security.toUtf8() + "';\nCREATE USER SYSDBA PASSWORD '" +
                    m_password.toUtf8() + "' USING PLUGIN Srp;\nCOMMIT;\n");
    if (!why.isEmpty()) {
        m_error = QStringLiteral("security database not made: ") + why;
        return false;
    }
    return true;
}

// Returns true only once the port accepts connections. m_port is set before anything can fail, and
// StartAgain() relies on it keeping the port of the last launch.
bool CTestFirebirdServer::Launch(int port) {
    const QString root = Folder();
    m_port = port > 0 ? port : freePort();
    if (m_port <= 0) {
        m_error = QStringLiteral("no free port");
        return false;
    }
    QFile in(root + QStringLiteral("/firebird.conf.in"));
    // QSaveFile replaces the earlier firebird.conf only at commit(), so a failed write leaves the
    // old file whole.
    QSaveFile conf(root + QStringLiteral("/firebird.conf"));
    if (!in.open(QIODevice::ReadOnly) || !conf.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("firebird.conf not written");
        return false;
    }
    conf.write(in.readAll().replace("@PORT@", QByteArray::number(m_port)));
    if (!conf.commit()) {
        m_error = QStringLiteral("firebird.conf not written");
        return false;
    }

    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(ServerEnvironment());
    m_process->setWorkingDirectory(root);
    m_process->setStandardInputFile(QProcess::nullDevice());
    // Output is appended, so what earlier launches wrote stays in the same file.
    m_process->setStandardOutputFile(root + QStringLiteral("/server.out"), QIODevice::Append);
    m_process->setStandardErrorFile(root + QStringLiteral("/server.out"), QIODevice::Append);
    // The server ends with the test program even when the program dies without cleaning up.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // On Linux the death signal set above follows the thread that starts the process, so that
    // thread must live as long as the server is needed.
    m_process->start(QStandardPaths::findExecutable(QStringLiteral("firebird"), kServerFolders), {});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("server not started: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (m_process->state() != QProcess::Running)
            break;
        if (accepts(m_port)) {
            m_error.clear();
            return true;
        }
        QThread::msleep(50);
    }
    // Both tails go into one arg() call, so that a %3 within the server's output isn't taken for a
    // place to fill.
    m_error =
        QStringLiteral("server not listening on port %1.\n%2\n%3")
            .arg(m_port)
            .arg(tail(root + QStringLiteral("/server.out")), tail(root + QStringLiteral("/firebird.log")));
    Stop();
    return false;
}

void CTestFirebirdServer::StopServer() {
    Stop();
}

bool CTestFirebirdServer::StartAgain() {
    if (IsRunning())
        return true;
    if (!m_dir || m_port <= 0)
        return false;
    // The port of the stopped server may still be held for a moment: a few tries.
    const int port = m_port;
    // Up to twenty launches on the same port, 100 ms apart, so that connection parameters handed
    // out before the stop stay valid.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (Launch(port))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Does nothing without a process, so it may be called repeatedly. The copies are left in place
// because StopServer() promises that the databases stay.
void CTestFirebirdServer::Stop() {
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // The server takes SIGTERM as a request to shut down, and then waits about fifteen
        // seconds for its own threads: a test's databases need no clean shutdown, so after a
        // moment it is killed.
        m_process->terminate();
        if (!m_process->waitForFinished(500)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

QString CTestFirebirdServer::CopyTemplateDatabase(const QString& fileName) {
    const QString path = Folder() + '/' + fileName;
    if (!IsRunning())
        return QString();
    // One entry per path: asking again for the same file name reuses the entry, and PutAt drops
    // the earlier copy before putting a new one.
    std::unique_ptr<CTestDatabaseFile>& copy = m_copies[path];
    if (!copy)
        copy = std::make_unique<CTestDatabaseFile>();
    // Each copy arrives with the template's forced writes, so they are turned off after every
    // PutAt and before the path is handed out for connections.
    if (!copy->PutAt(path))
        return QString();
    // A test's database needs no durability: the server does not wait for the disk at each
    // commit.
    if (!WithoutForcedWrites(path))
        return QString();
    return path;
}

CDatabaseParams CTestFirebirdServer::Params(const QString& path) const {
    CDatabaseParams p;
    p.host = Host();
    p.port = m_port;
    p.path = path;
    p.user = User();
    p.password = m_password;
    return p;
}
