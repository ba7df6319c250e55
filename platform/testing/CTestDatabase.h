#pragma once
// Test databases: one template per test run, made from the schema scripts, and a private
// copy of it for each test that writes (removed when the object goes).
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

private:
    QString m_path;
    std::unique_ptr<CDatabase> m_db;
};
