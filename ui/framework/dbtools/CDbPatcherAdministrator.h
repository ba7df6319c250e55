#pragma once
// Brings the database schema up to date with SQL scripts: the update package "pch" shipped
// with the program (in version order, up to the program's version), one script chosen by the
// user, or a zip archive of scripts. Only SQL reaches the database: the statements run one by
// one through a connection of the program, and a script holding a command of the script tool
// (isql's SHELL, OUTPUT, INPUT, ...) is refused, naming its line, before any script runs. The
// first failing statement stops its script, and a failing script stops the run. Each run
// works in a private temporary folder, removed whole, and keeps the scripts' logs as a zip
// archive in the log folder; a script's SELECT writes its rows into its log (the rows a change
// left as they were, for a person to look at). Failures are collected as lines of `m_strError`.
#include "prodb/CStringVersion.h"
#include <QString>

class CDbPatcherAdministrator {
public:
    CDbPatcherAdministrator();
    CDbPatcherAdministrator(const CDbPatcherAdministrator&) = default;
    CDbPatcherAdministrator& operator=(const CDbPatcherAdministrator&) = default;
    virtual ~CDbPatcherAdministrator();

    // 1 on success, else 0 with the lines of m_strError. PatchDB succeeds only when the
    // database has reached the target version (when one is set).
    int PatchDB();
    int PatchDBFromSql(const QString& path);
    int PatchDBFromZip(const QString& path);
    // An update archive, applied at most once: only while the database is below `target`, and
    // never again once its digest is recorded as run (in CONFIGURAZIONE, before its first
    // script runs). Success means the database reached `target`; an archive for a version the
    // database has reached applies nothing and succeeds.
    int PatchDBFromUpdate(const QString& path, const CStringVersion& target);
    // False when the database is known to be at `target` or above: an update archive for it
    // has nothing to do.
    bool IsUpdateDue(const CStringVersion& target);
    // The CONFIGURAZIONE key that records the run of the update archive with this SHA-256.
    static QString UpdateRunKey(const QString& digest);

    QString GetDbCurrentVer() const { return m_CurrentVer.GetStrVersion(); }
    const QString& GetCurrentDb() const { return m_strDatabase; }
    void SetDbNextVer(const CStringVersion& version) { m_NextVer = version; }

    // The package PatchDB reads: the one shipped beside the schema scripts unless set.
    void SetPatchPackage(const QString& path) { m_strPackage = path; }
    static QString ShippedPatchPackage();

    // Accumulated error lines, each ended by "\r\n".
    QString m_strError;
    // Kept for the callers that set it: a failing statement always stops the run.
    bool m_bContinueOnError = false;
    // The version to reach; 0.0.0.0 means no limit.
    CStringVersion m_NextVer;

protected:
    // The database's version, empty when it cannot be read (`readable` false).
    QString GetDBVersion(bool* readable = nullptr);
    bool ApplyPatch(const QString& script);
    // False, with the offending line named, when the script holds anything but SQL.
    bool CheckPatch(const QString& script);
    bool ZipPatchLogFiles(const QString& archive, const QString& folder);
    void AddErrorMessage(const QString& text);

private:
    bool ReadVersion();
    QString NewWorkFolder();
    bool FinishRun(const QString& workFolder, const QString& archive);
    // Records the run of the update archive being applied; false, with the reason, when it
    // cannot be recorded or was recorded already.
    bool RecordUpdateRun();

    QString m_strDatabase;
    QString m_strMode;
    QString m_strLogFolder;
    QString m_strDatabaseFile; // the embedded file the program detaches from
    QString m_strUser;
    QString m_strPassword;
    QString m_strPackage;
    CStringVersion m_CurrentVer;
    bool m_bVersionRead = false;
    QString m_strUpdateDigest; // the update archive's SHA-256 while PatchDBFromUpdate runs
};
