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
//
// A script that fails stops where it failed: what it committed stays (a change of the schema
// takes effect only once committed, so a script cannot be one transaction), and where it got is
// kept in CONFIGURAZIONE in the same transactions as its changes, so that the next run of the
// same script, or of the same archive, goes on from there and never runs a committed statement
// again. Once a script (a whole archive) is through, its place is forgotten. A place is kept
// with the digest of the statements before it, bound to the script's key: a place the run did
// not write (one changed by hand in the configuration) is refused and runs nothing.
//
// One update archive runs at a time on a database: a run holds a lock of the engine (a row of
// CONFIGURAZIONE inserted by a connection of its own and never committed), which the engine
// drops with the run's connection; a run started meanwhile elsewhere is refused and writes
// nothing.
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
    // never again once its digest is recorded as done (in CONFIGURAZIONE, when it brought the
    // database to `target`). A run that fails is recorded as failed with its reason and the
    // archive is offered again: the next run goes on where the failed one stopped. Success
    // means the database reached `target`; an archive for a version the database has reached
    // applies nothing and succeeds.
    int PatchDBFromUpdate(const QString& path, const CStringVersion& target);
    // False when the database is known to be at `target` or above: an update archive for it
    // has nothing to do.
    bool IsUpdateDue(const CStringVersion& target);
    // The CONFIGURAZIONE key that records the run of the update archive with this SHA-256.
    static QString UpdateRunKey(const QString& digest);
    // The CONFIGURAZIONE key that keeps where a failed run of the script or archive with this
    // SHA-256 stopped (an archive's scripts below it by their place in the archive).
    static QString ResumeKey(const QString& digest);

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
    // Runs the script from where a failed run of it stopped (kept under `resumeKey`, when one is
    // given and the database has CONFIGURAZIONE), keeping its place as it commits; once it is
    // through, its place is kept as done (`keepDone`, a script of an archive) or forgotten.
    bool ApplyScript(const QString& script, const QString& resumeKey, bool keepDone);
    // Claims the run of the update archive being applied: false, with the reason, when it was
    // done already or cannot be recorded. A failed or interrupted run is offered again.
    bool RecordUpdateRun();
    // Records how the run from version `from` ended: done, or failed with its reason.
    void RecordUpdateEnd(bool done, const QString& reason, const QString& from);
    // Forgets the places kept under `prefix`.
    void ForgetResume(const QString& prefix);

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
