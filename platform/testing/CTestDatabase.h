#pragma once
// Test databases: one template per test run, made from the schema scripts, and a private
// copy of it for each test that writes (removed when the object goes), also at a path the test
// chooses.
#include "platform/CDatabase.h"
#include <QString>
#include <memory>

class CTestDatabase {
public:
    CTestDatabase();
    ~CTestDatabase();
    CTestDatabase(const CTestDatabase&) = delete;
    CTestDatabase& operator=(const CTestDatabase&) = delete;

    // The open connection on the private copy.
    CDatabase& db() { return *m_db; }
    // How to open another connection on the same copy.
    CDatabaseParams Params() const;
    QString Path() const { return m_path; }

    // The folder of the test run's files (template, copies, Firebird root).
    static QString TestFolder();
    // The template database, made on first use by whichever test process comes first.
    static QString TemplatePath();
    // Points this process at the test run's Firebird root (the test main calls it).
    static void PrepareEngine();
    // The lines of firebird.conf that the test run's engines (the root above, the test
    // servers) have beyond the program's own. Each test attaches a database its engine has not
    // held before, and the default policy started a garbage collector's thread for each, ended
    // at the last detachment: the garbage is collected by the statements that meet it, as a
    // classic server does (they also do under the default policy). What the tests see of the
    // data is the same; the page cache keeps its default, larger than the template, so that no
    // read writes another transaction's page out.
    static QByteArray EngineSettings();

private:
    QString m_path;
    std::unique_ptr<CDatabase> m_db;
};

// A private copy of the template at a path the test chooses (a data folder's database): a file
// of its own there, byte for byte the template (its forced writes too), as a copy of the
// template made there would be. It is one of the copies the process keeps for its tests, moved
// to the path where that is on their file system (a copy made there else). When it is dropped,
// it goes back to them, to be made the template again, only if the file at the path is still
// that copy, as it was put (no link, no other mode or owner) and attached to no engine; else
// it is left as the test left it, and what the test's folder holds goes with the folder.
class CTestDatabaseFile {
public:
    CTestDatabaseFile() = default;
    ~CTestDatabaseFile() { Drop(); }
    CTestDatabaseFile(const CTestDatabaseFile&) = delete;
    CTestDatabaseFile& operator=(const CTestDatabaseFile&) = delete;

    // A new copy at `path`, in the place of what was there (the copy put before dropped
    // first); false when none could be put.
    bool PutAt(const QString& path);
    // Lets the copy put go (see above). The file at the path goes too when it went back.
    void Drop();

private:
    QString m_path;
    // The process's copy put at m_path, empty for a copy made there.
    QString m_taken;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};
