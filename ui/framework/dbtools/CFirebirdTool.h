#pragma once
// The Firebird command-line tools (gbak, gfix, isql-fb) as the administrators run them:
// found on the PATH, started with an argument list (never a shell), the database user and
// password only in the tool's environment (ISC_USER, ISC_PASSWORD), and in embedded mode
// the program's own engine root (FIREBIRD, FIREBIRD_LOCK), so that the tools share it.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class CRegistryAdministrator;

class CFirebirdTool {
public:
    // The database of a configuration as the tools reach it.
    struct Target {
        QString mode;     // "Modo"
        QString root;     // "RootDirectory"
        QString host;     // "dbhost" ("host" or "host/port"); empty in embedded mode
        QString database; // the file (an embedded relative path resolved in the data folder)
        QString user;     // upper case
        QString password;

        bool IsEmbedded() const { return mode == QLatin1String("embedded"); }
        // What a tool opens: "host:path" behind a host, else the path.
        QString Connect(const QString& path) const;
        QString Connect() const { return Connect(database); }
    };
    // The current configuration's values; false when there is none.
    static bool ReadTarget(CRegistryAdministrator& registry, Target& target);

    // The full path of a tool on the PATH; empty when there is none.
    static QString Find(const QString& name);
    static QProcessEnvironment Environment(const QString& user, const QString& password);

    struct Result {
        bool started = false;
        bool finished = false; // ended within the time allowed
        int exitCode = -1;
        bool streamFailed = false; // the output sink or the input source failed
        QByteArray output;     // standard output (when not streamed) and standard error
    };
    // Runs a tool and waits at most `timeoutMs` (then kills it). `sink` takes the standard
    // output as it comes; `source` fills the standard input (returns bytes, 0 at the end,
    // -1 on failure). Both run on a thread of their own, so they overlap the tool.
    using Sink = std::function<bool(const char*, qint64)>;
    using Source = std::function<qint64(char*, qint64)>;
    static Result Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                      int timeoutMs, const Sink& sink = {}, const Source& source = {});

    // What `gfix -v -full` does, through this process's own engine (the embedded one for a
    // local file): no tool to start. The output holds the validation's report.
    static Result ValidateLocal(const QString& path, const QString& user, const QString& password);
    // What `gfix -shut full -attach 0` (shut) or `gfix -online` does, the same way: taking a
    // database off line fails while anyone is attached to it.
    static Result AccessModeLocal(const QString& path, bool shut, const QString& user, const QString& password);

    // Reads rows of a database file on this station through this process's own engine,
    // attached without database triggers (no trigger of the file runs on connection,
    // transaction or disconnection) and in a read-only transaction: for files not yet
    // trusted, whose catalogue and plain table rows are read and none of whose code runs.
    // Each value comes as text (a NULL as a null QString, OCTETS as hex). The attachment
    // without database triggers is the owner's or SYSDBA's right: anyone else is refused.
    // False with the engine's message in `error` (its code in `code`) when anything fails.
    static bool ReadRows(const QString& path, const QString& user, const QString& password, const QString& sql,
                         QList<QStringList>& rows, QString* error = nullptr, long* code = nullptr);
    // The engine maps its lock files (in its lock folder) into memory and writes them without
    // checking the disk: on a full file system the process would end by SIGBUS at its next
    // attachment. Work that attaches or writes checks its folders first: an Italian message
    // naming the first of `folders` (or its nearest existing parent) with less than
    // `required` bytes free; empty when all have room.
    static QString DiskSpaceShortage(const QStringList& folders, qint64 required);
    // The first of `folders` (its nearest existing parent) with less than `required` bytes
    // free, and how many it has; empty when all have room.
    static QString ShortFolder(const QStringList& folders, qint64 required, qint64* free = nullptr);
    // An operation cut off because the disk ran out of room: the message naming the folder,
    // with what became of the work (`outcome`, a sentence).
    static QString DiskFullMessage(const QString& folder, const QString& outcome);
    // The engine's lock folder of this process (FIREBIRD_LOCK, else the data folder's).
    static QString LockFolder();

    // The most of a tool's error output that is kept: its tail.
    static constexpr qint64 kOutputLimit = 256 * 1024;
};
