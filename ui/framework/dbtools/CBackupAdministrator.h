#pragma once
// Backs up and restores the database of the current configuration with gbak, and takes it
// off line and back with gfix. A local backup streams gbak's output into a zip archive
// ("fbz") or a plain backup ("fbk") as gbak writes it; a remote one (through the server's
// service manager) leaves the backup on the server. The last backup and restore are kept
// in the configuration ("lastbackup", "remotebackup", "lastrestore", "remoterestore").
//
// A restore never overwrites the database: gbak, in a process of its own, makes a new file
// beside it with its indices inactive (on this station in a folder only its owner may enter),
// gfix validates it (on this station in the program's own engine, the new file written to the
// disk meanwhile), the database is shut (no attachment allowed), the program reads the copy's
// catalogue (attached without database triggers, none of the copy's code run) and finds its
// own schema whole, the copy's indices are built, and only then the two files are swapped,
// the old one kept under a dated name. A journal in the copy's folder tells the next start
// what to finish or undo if the process ends meanwhile.
#include "framework/dbtools/CFirebirdTool.h"
#include <QList>
#include <QPair>
#include <QString>

class CBackupAdministrator {
public:
    CBackupAdministrator();
    CBackupAdministrator(const CBackupAdministrator&) = default;
    CBackupAdministrator& operator=(const CBackupAdministrator&) = default;
    virtual ~CBackupAdministrator();

    // 1 when gbak ended with 0 and the backup file is whole, else 0.
    int Backup();
    // RestoreReplaced (1) when the database now holds the backup's data; RestoreCopyReady (2)
    // behind a host, where the database is left unchanged and the validated copy waits beside
    // it for the user to swap (RestoredCopyName); else 0. Without the restore flag nothing
    // runs and 0 returns. Where the database file does not exist yet (a new configuration's,
    // on this station), the validated copy becomes it.
    static constexpr int RestoreReplaced = 1;
    static constexpr int RestoreCopyReady = 2;
    int Restore(bool bShutdown, bool bReplace);

    void NewBkpFilename(bool bCompressed, bool bKeepLast);
    void SetBkpFilename(const QString& name);
    const QString& GetBkpFilename() const { return m_strBkpFile; }
    const QString& GetLastBkpFilename();
    const QString& GetLogFilename() const { return m_strLogFile; }
    // The log the next Backup or Restore writes, as the flags and the file now name it.
    QString NextLogFilename() const;

    void SetLogin(const QString& login) { m_strLogin = login.toUpper(); }
    const QString& GetLogin() const { return m_strLogin; }
    void SetPassword(const QString& password) { m_strPassword = password; }
    const QString& GetPassword() const { return m_strPassword; }
    int IsRemoto() const { return m_bRemoto; }
    void SetRemoto(int remote) { m_bRemoto = remote; }
    void SetRestore(int restore) { m_bRestore = restore; }
    bool IsCompressed() const { return m_bCompressed; }
    // Whether the database lies behind a host (client or server mode): only then can a tool
    // run on the server through its service manager.
    bool HasHost() const { return !m_strHost.isEmpty(); }

    // When set, a backup counts as made only once it has been restored into a scratch
    // database (on this station in a temporary folder; behind a host beside the database on
    // the server, dropped after) and that database has passed validation. A backup that fails
    // the check is reported as failed and not recorded as the last one.
    void SetVerifyBackup(bool on) { m_bVerify = on; }
    // The check itself, on the current backup file; false (the user told) when it fails.
    bool VerifyBackup();

    // What the user is told where a backup file is chosen: a plain backup (anything but a
    // .fbz) carries no checksum, so a damage shows only while it is restored; empty for a
    // compressed backup, whose checksum the restore checks.
    static QString UncheckedFileNote(const QString& file);

    // The file name of a new backup of the database (no folder).
    QString GetDBBackupFilename(bool bCompressed) const;

    // The name under which a restore keeps the database it replaced.
    QString KeptDatabaseName() const { return m_strKeptDatabase; }
    // The validated copy left beside a database behind a host.
    QString RestoredCopyName() const { return m_strRestoredCopy; }

    // Why a database (a file on this station, or "host:path") is not one this program may take
    // in (empty when it is): not readable, read-only, with a database-level trigger, an index
    // on an expression, a routine, trigger or computed column the schema does not define, or
    // without every table, view, column, index, routine and trigger its version must have as
    // the schema defines them, or of a newer version (CRestoredCopyCheck). Only catalogue rows
    // and the version table are read, attached without database triggers: none of the file's
    // code runs.
    static QString ForeignDatabaseReason(const QString& path, const QString& user, const QString& password);

    // Room on the disk: the engine's lock folder, the database's folder on this station and,
    // with `backupFolder`, the backup's folder must each have the configuration's
    // "spaziominimomb" (MB, default 64) free. The message when one has not (the operation is
    // not to start), else empty. Backup and Restore check it themselves.
    QString DiskSpaceShortage(bool backupFolder) const;
    // Where the databases that restores replaced are kept (off line, beside the database) and
    // how much they take, for the user; empty when there is none.
    QString KeptDatabasesNote() const;
    // After work failed: the folder among those it writes (the lock folder, the database's,
    // with `backupFolder` the backup's, and `alsoFolder`) whose disk ran out of room (next to
    // nothing left, or the log tells of a full disk); empty when none did.
    QString RanOutOfRoom(bool backupFolder, const QString& alsoFolder = QString()) const;

    // At start, before the program creates, opens or attaches a database: what interrupted
    // work of the program left is finished or undone (a restore cut off at its swap is
    // completed from its verified copy, or the database it took off line is brought back on
    // line) and its leftovers removed (restore copies, partial backups, the temporary folders
    // of checks and upgrades of processes that are gone). A restore still at work holds a lock
    // on its copy's folder and is left alone. What the user must be told; empty when nothing
    // was found.
    QString RecoverInterruptedWork();
    // After RecoverInterruptedWork: a restore's journal found a database file in place that is
    // not the one the restore replaced nor its verified copy; nothing was removed and the
    // program must not open the database.
    bool FoundForeignDatabase() const { return m_bForeignDatabase; }
    // A program's start before it attaches: the engine prepared; on a full disk the user is
    // told and false comes back (the engine would end the program at its first attachment);
    // else what interrupted work left is finished or undone, the user told what was found
    // (false when the database in place cannot be trusted).
    static bool PrepareStart();

protected:
    bool ShutdownDB(bool bShutdown);
    void CreateLogFilename();
    QString GetLocalDBBackupDir() const;
    static QString GetFileDir(const QString& path);
    void GetLastBkpInfo();
    void ShowError(const QString& text, const QString& detail = QString());
    // Called on this station once gbak has written the restored copy, before it is validated.
    virtual void CopyRestored(const QString& copy) { Q_UNUSED(copy); }
    // Called at the swap: `renamed` false once the copy passed its check (the database off
    // line, not yet renamed), true between the two renames (the database under its kept
    // name, the copy not yet in its place).
    virtual void AboutToSwap(bool renamed) { Q_UNUSED(renamed); }
    // Called once the database is off line (before the copy's catalogue is read) and once the
    // copy is in the database's place (before the journal goes).
    virtual void OffLine() {}
    virtual void Swapped() {}

private:
    int BackupLocal();
    int BackupRemote();
    int RestoreLocal();
    int RestoreRemote();
    // gfix -v -full on a database; false (with its output in the log) on any error.
    bool Validate(const QString& connect);
    int RunGfix(const QStringList& arguments, QByteArray* output = nullptr);
    // Runs gbak; false (the user told) when it did not start or did not end in time.
    bool RunGbak(const QStringList& arguments, CFirebirdTool::Result& result, const CFirebirdTool::Sink& sink = {},
                 const CFirebirdTool::Source& source = {});
    void ShowGbakFailed(int exitCode);
    QStringList SpaceFolders(bool backupFolder) const;
    void ShowCopyNotValid();
    // ForeignDatabaseReason for a restored copy, with this configuration's user.
    QString ForeignCopyReason(const QString& copy);
    // The user told and the log written when a copy is refused.
    void ShowCopyRefused(const QString& reason, bool online);
    // The same when the indices of a copy that passed its check could not be built.
    void ShowIndicesNotBuilt(const QString& error, bool online);
    // Behind a host: the copy left on the server checked and its indices built; false (the
    // user told, the copy dropped) when it is refused.
    bool CheckCopyOnServer(const QString& copy);
    // Writes the journal of a restore in the copy's folder (the process, the database, the
    // backup and `values`), replacing the last one whole; false when it cannot.
    bool WriteRestoreJournal(const QString& folder, const QList<QPair<QString, QString>>& values);
    // Behind a host: the validated copy is left on the server and the user told where.
    int CopyReadyOnServer(const QString& copy);
    void AppendLog(const QByteArray& text);
    void WriteBookkeeping(bool restore);
    // The scratch copy of a backup's check: this program's database, its indices built.
    bool CheckVerifyCopy(const QString& connect);
    bool VerifyOnServer(const QString& copy, const QStringList& gbakArguments, const CFirebirdTool::Source& source);
    void DropOnServer(const QString& connect);
    QString ServiceManager() const;
    QString Connect(const QString& path) const;

    bool m_bCompressed = true;
    QString m_strMode;
    QString m_strLogFile;
    QString m_strLastBkp;
    QString m_strBkpFile;
    QString m_strWorkFile;
    QString m_strGbakPath;
    QString m_strGfixPath;
    QString m_strRootDir;
    QString m_strHost;
    QString m_strDatabase;
    QString m_strLogin;
    QString m_strPassword;
    int m_bRemoto = 0;
    int m_bRestore = 0;
    bool m_bVerify = false;
    QString m_strKeptDatabase;
    QString m_strRestoredCopy;
    qint64 m_iMinFreeBytes = 0;
    bool m_bForeignDatabase = false;
};
