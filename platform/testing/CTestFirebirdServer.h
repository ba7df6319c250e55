#pragma once
// A Firebird server of a test's own on 127.0.0.1, started from the installed server's
// program (firebird3.0-server) with a configuration, security database, lock folder and
// free port in a temporary folder, and stopped when the object goes. Its only user is
// SYSDBA with a random password made here; the password reaches the tools only through
// their environment (ISC_USER, ISC_PASSWORD) or standard input, never a command line.
// The server opens databases inside Folder() only.
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

class CTestFirebirdServer {
public:
    struct Options {
        // A folder whose libraries the server may load as UDFs (empty: none).
        QString udfFolder;
        // The text of a firebird.conf as an administrator left it (the package's, edited): the
        // server's own settings (port, bind address, security database, database folder) go in
        // front, since Firebird takes a parameter's first line, and everything else, UdfAccess
        // included, is that file's. Folders it names relative to the root are the server's.
        QByteArray packageConf;
    };

    CTestFirebirdServer();
    explicit CTestFirebirdServer(const Options& options);
    ~CTestFirebirdServer();
    CTestFirebirdServer(const CTestFirebirdServer&) = delete;
    CTestFirebirdServer& operator=(const CTestFirebirdServer&) = delete;

    // False when the server could not be started; Error() says why.
    bool IsRunning() const;
    const QString& Error() const { return m_error; }

    QString Host() const { return QStringLiteral("127.0.0.1"); }
    int Port() const { return m_port; }
    // "127.0.0.1/port", as a connection's host.
    QString HostAndPort() const { return Host() + '/' + QString::number(m_port); }
    QString User() const { return QStringLiteral("SYSDBA"); }
    const QString& Password() const { return m_password; }
    // The folder the server's databases must lie in.
    QString Folder() const;

    // A copy of the test run's template database in Folder() (one of the process's copies,
    // back among them when the server has stopped); its path on the server.
    QString CopyTemplateDatabase(const QString& fileName = QStringLiteral("corvaBiz.fdb"));
    // How to connect to a database of the server.
    CDatabaseParams Params(const QString& path) const;
    // The environment for isql-fb, gbak and gfix run against the server (ISC_USER, ISC_PASSWORD).
    QProcessEnvironment ToolEnvironment() const;

    // Stops the server as an administrator's restart does (its attachments end); the folder
    // and its databases stay. StartAgain starts it again on the same port and folder and
    // waits until it listens; false when it did not start (Error() says why).
    void StopServer();
    bool StartAgain();

private:
    bool Start(const Options& options);
    bool Prepare(const Options& options);
    // Starts the server on `port` (0: a free one).
    bool Launch(int port = 0);
    void Stop();
    QProcessEnvironment ServerEnvironment() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    std::map<QString, std::unique_ptr<CTestDatabaseFile>> m_copies;
    QString m_password;
    QString m_error;
    int m_port = 0;
};
