/*
 * Creates a Firebird database and fills it from a folder of SQL scripts. Create first has
 * CreateEmptyDatabase make the database through the client API, then reads and splits the scripts,
 * opens a CDatabase on the result and runs the statements in file-name order. ScriptStatements
 * does the scanning, and SplitScript filters its output down to what the engine can run. Errors
 * travel between these steps as CDBException; Create turns them into false and a message.
 */
#include "platform/CDatabaseBuilder.h"
#include "platform/CDBException.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CSqlTranslator.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <ibase.h>

namespace {

// Doubles inner quotes so the text can stand as an SQL literal: O'Neil becomes 'O''Neil'.
QString sqlQuote(const QString& s) { return '\'' + QString(s).replace('\'', QStringLiteral("''")) + '\''; }

} // namespace

void CDatabaseBuilder::CreateEmptyDatabase(const CDatabaseParams& params) {
    CFirebirdEnvironment::EnsurePrepared();
    // Host srv, port 3051 and path /db/a.fdb give srv/3051:/db/a.fdb; port 0 leaves out the slash
    // and number, and an empty host leaves the bare path.
    const QString target = params.host.isEmpty()
                               ? params.path
                               : params.host + (params.port > 0 ? '/' + QString::number(params.port) : QString()) +
                                     ':' + params.path;
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(sqlQuote(target), sqlQuote(params.user));
    if (!params.password.isEmpty())
        sql += QStringLiteral(" PASSWORD ") + sqlQuote(params.password);
    sql += QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252");
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at 0 because CREATE DATABASE makes the attachment itself and stores it in
    // db. Length 0 means the text is null-terminated, and 3 is the SQL dialect.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr)) {
        throw CDBException(-1, QStringLiteral("Impossibile creare il database \"%1\": %2")
                                   .arg(params.path, CDatabase::StatusText(status)));
    }
    // The attachment made by the creation is released here; Create opens its own connection
    // afterwards.
    isc_detach_database(status, &db);
}

QList<CDatabaseBuilder::ScriptStatement> CDatabaseBuilder::ScriptStatements(const QString& script) {
    QList<ScriptStatement> out;
    QString term = QStringLiteral(";");
    QString cur;
    int line = 1;
    int start = 0; // the line of the statement's first character, 0 before it
    const qsizetype n = script.size();
    // Ends the current statement and resets its start line, even when only blanks were gathered,
    // which yield no entry.
    auto flush = [&]() {
        const QString s = cur.trimmed();
        const int first = start;
        cur.clear();
        start = 0;
        if (s.isEmpty())
            return;
        // "SET TERM ^ ;" arrives here as "SET TERM ^", cut at the old terminator, and makes ^ the
        // new one. "SET TERM ; ^" later switches back the same way.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.append({s, first});
    };
    // Appends a piece of the statement, noting where it starts and counting its lines.
    auto take = [&](QStringView piece, bool text) {
        for (const QChar c : piece) {
            // Only kept text can fix the start line, so comments and blank lines ahead of a
            // statement advance the count without being taken for its beginning.
            if (text && start == 0 && !c.isSpace())
                start = line;
            if (c == QLatin1Char('\n'))
                ++line;
        }
        if (text)
            cur += piece;
    };
    for (qsizetype i = 0; i < n;) {
        bool comment = false;
        // Tested before the terminator, so that a semicolon inside a quoted text or a comment does
        // not cut the statement in two.
        const qsizetype after = CSqlTranslator::SkipLiteral(script, i, &comment);
        if (after > i) {
            // quoted texts are kept, comments dropped (a block comment counts as a blank)
            const QStringView piece = QStringView(script).mid(i, after - i);
            take(piece, !comment);
            if (comment && script[i] == '/')
                cur += ' ';
            i = after;
        } else if (QStringView(script).mid(i, term.size()) == term) {
            // The terminator bypasses take without upsetting the line count, since \S+ never
            // captures a line break.
            i += term.size();
            flush();
        } else {
            take(QStringView(script).mid(i, 1), true);
            ++i;
        }
    }
    // The last statement may end with the script instead of a terminator.
    flush();
    return out;
}

QStringList CDatabaseBuilder::SplitScript(const QString& script) {
    // Matches whole statements: COMMIT and COMMIT WORK are dropped, while SET GENERATOR, not being
    // in the list, goes to the engine. The dot also matches line breaks, so a SET command spread
    // over several lines is still recognised.
    static const QRegularExpression skip(
        QStringLiteral("^(COMMIT(\\s+WORK)?|SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|STATS|TERM)\\b.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (const ScriptStatement& s : ScriptStatements(script))
        if (!skip.match(s.text).hasMatch())
            out << s.text;
    return out;
}

void CDatabaseBuilder::RunScript(CDatabase& db, const QString& script) {
    RunStatements(db, SplitScript(script));
}

void CDatabaseBuilder::RunStatements(CDatabase& db, const QStringList& statements, const std::function<bool()>& next) {
    for (const QString& statement : statements) {
        // Asked before each statement, so a refusal stops the run with that statement not
        // executed; an empty function lets all of them run.
        if (next && !next())
            throw CDBException(-1, QStringLiteral("Interrotto."));
        try {
            db.ExecuteSQL(statement);
        } catch (const CDBException& e) {
            // Keeps the engine's code and native origin, adding at most 300 characters of the
            // statement to the message.
            throw CDBException(e.m_nRetCode,
                               QStringLiteral("%1\nIstruzione: %2").arg(e.m_strError, statement.left(300)),
                               e.m_strStateNativeOrigin);
        }
    }
}

bool CDatabaseBuilder::Create(const CDatabaseParams& params, const QString& schemaFolder, QString* error,
                               const Progress& progress) {
    const QDir dir(schemaFolder);
    // The name order is the execution order and compares text, not numbers: 10.sql runs before
    // 2.sql, so numbered scripts need leading zeros.
    const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty()) {
        if (error)
            *error = QStringLiteral("Nessuno script del database in \"%1\".").arg(schemaFolder);
        return false;
    }
    const bool local = params.host.isEmpty();
    // Returning here, ahead of the cleanup at the end, keeps a database that was already there
    // from being deleted.
    if (local && QFile::exists(params.path)) {
        if (error)
            *error = QStringLiteral("Il database \"%1\" esiste già.").arg(params.path);
        return false;
    }
    if (local)
        QDir().mkpath(QFileInfo(params.path).absolutePath());
    try {
        CreateEmptyDatabase(params);
    } catch (const CDBException& e) {
        if (error)
            *error = e.m_strError;
        return false;
    }
    try {
        // Every script read and split first, so that the progress knows the whole.
        QList<QStringList> statements;
        int total = 0;
        for (const QString& name : scripts) {
            QFile f(dir.absoluteFilePath(name));
            if (!f.open(QIODevice::ReadOnly))
                throw CDBException(-1, QStringLiteral("Impossibile leggere lo script \"%1\".").arg(name));
            statements << SplitScript(QString::fromUtf8(f.readAll()));
            total += static_cast<int>(statements.last().size());
        }
        if (progress && !progress(0, total))
            throw CDBException(-1, QStringLiteral("Interrotto."));
        // Declared inside the try block, so on an exception the connection object is destroyed
        // before the handler removes the file.
        CDatabase db;
        db.Open(params);
        int done = 0;
        for (qsizetype i = 0; i < scripts.size(); ++i) {
            try {
                // The counter runs on across scripts and is passed before its increment: with
                // three statements in all, these calls report 0, 1 and 2.
                RunStatements(db, statements.at(i), [&] { return !progress || progress(done++, total); });
            } catch (const CDBException& e) {
                throw CDBException(e.m_nRetCode, QStringLiteral("Script %1: %2").arg(scripts.at(i), e.m_strError));
            }
        }
        db.Close();
    } catch (const CDBException& e) {
        if (error)
            *error = e.m_strError;
        // Removes the partly filled file, so that a new attempt is not turned away by the
        // existence check above.
        if (local)
            QFile::remove(params.path);
        return false;
    }
    return true;
}
