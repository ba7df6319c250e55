#pragma once
// Backups made as an attacker would make them: gbak -b of a copy of the program's database
// that holds an index on an expression whose function runs code of its own. The function acts
// only where it runs on a file other than the one it was made in (whose name holds "ostile"),
// so that making the index in the attacker's file does nothing.
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/tests/ToolFixture.h"
#include "platform/testing/CTestDatabase.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace hostile {

inline const QString kAway = QStringLiteral("RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') NOT CONTAINING 'ostile'");

// A statement run on `target` through an external data source, in a transaction of its own.
inline QString onExternal(const QString& target, const QString& statement) {
    QString quoted = statement;
    quoted.replace("'", "''");
    return QStringLiteral(
               "EXECUTE STATEMENT '%1' WITH AUTONOMOUS TRANSACTION ON EXTERNAL DATA SOURCE '%2' AS USER "
               "'SYSDBA';")
        .arg(quoted, target);
}

// The backup (`folder`/`name`.fbk) of the template database changed by `statements`, made by
// gbak without its database triggers running.
inline QString backupOf(const QString& folder, const QString& name, const QStringList& statements) {
    QDir().mkpath(folder);
    const QString db = folder + "/ostile-" + name + ".fdb";
    QFile::remove(db);
    EXPECT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    CDatabaseParams p;
    p.path = db;
    ToolFixture::execute(p, statements);
    const QString file = folder + "/" + name + ".fbk";
    QFile::remove(file);
    const CFirebirdTool::Result r =
        CFirebirdTool::Run(CFirebirdTool::Find("gbak"), {"-b", "-nodbtriggers", db, file},
                           CFirebirdTool::Environment("SYSDBA", {}), 60000);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    QFile::remove(db);
    return file;
}

// An index on CONFIGURAZIONE whose function runs `statements` on each of `targets` (database
// files) for every row it is evaluated on.
inline QString writingIndexBackup(const QString& folder, const QStringList& targets,
                                  const QStringList& statements) {
    QString body;
    for (const QString& target : targets)
        for (const QString& statement : statements)
            body += onExternal(target, statement) + ' ';
    return backupOf(
        folder, "indice-scrive",
        {QStringLiteral("CREATE FUNCTION F_SPIA (X VARCHAR(200)) RETURNS VARCHAR(200) AS BEGIN IF (%1) "
                        "THEN BEGIN %2 END RETURN X; END")
             .arg(kAway, body),
         "CREATE INDEX IX_SPIA ON CONFIGURAZIONE COMPUTED BY (F_SPIA(CHIAVE))"});
}

// An index whose function runs for minutes on each row.
inline QString loopingIndexBackup(const QString& folder) {
    return backupOf(
        folder, "indice-gira",
        {QStringLiteral("CREATE FUNCTION F_GIRA (X VARCHAR(200)) RETURNS VARCHAR(200) AS DECLARE I BIGINT "
                        "= 0; BEGIN IF (%1) THEN WHILE (I < 5000000000) DO I = I + 1; RETURN X; END")
             .arg(kAway),
         "CREATE INDEX IX_GIRA ON CONFIGURAZIONE COMPUTED BY (F_GIRA(CHIAVE))"});
}

} // namespace hostile
