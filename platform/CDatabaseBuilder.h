#pragma once
// Makes a new database: the file (character set WIN1252, dialect 3) and then every
// script of the schema folder in name order.
#include "platform/CDatabase.h"
#include <QString>
#include <QStringList>
#include <functional>

class CDatabaseBuilder {
public:
    // Creates the database at params.path (embedded when params.host is empty) from the
    // *.sql scripts of `schemaFolder`. On failure no file is left behind; the message says why.
    // `progress` hears the statements done of all (a first call with 0) and may stop the
    // work by answering false: Create then removes the file and fails with "Interrotto.".
    using Progress = std::function<bool(int done, int total)>;
    static bool Create(const CDatabaseParams& params, const QString& schemaFolder, QString* error = nullptr,
                       const Progress& progress = {});

    // Creates an empty database file; throws CDBException.
    static void CreateEmptyDatabase(const CDatabaseParams& params);

    // Runs the statements of a script on an open connection; throws CDBException naming
    // the statement that failed.
    static void RunScript(CDatabase& db, const QString& script);
    static void RunStatements(CDatabase& db, const QStringList& statements, const std::function<bool()>& next = {});

    // The statements of a script: terminators (SET TERM), comments and quoted texts honoured;
    // SET and COMMIT statements of the script tools are left out.
    static QStringList SplitScript(const QString& script);

    // One statement of a script and the line (from 1) on which it starts.
    struct ScriptStatement {
        QString text;
        int line = 0;
    };
    // Every statement of a script, the script tools' commands included, comments dropped;
    // SET TERM is applied and left out.
    static QList<ScriptStatement> ScriptStatements(const QString& script);
};
