#pragma once
// What a print template's statement may be: one query that only reads. The statements of a
// template reach the engine as written there (the report folder can be edited), so the print
// server's client and the report engine of this program both check them before they run.
// Every check reads the text as the engine will run it, translated first (CSqlTranslator:
// "[--]" is a quoted name there, not a comment), with the translator's one reading of
// literals and comments.
#include <QString>
#include <QStringList>

class CDatabase;

class CReportStatement {
public:
    // True when the text is one statement that begins, after comments and blanks, with
    // SELECT or WITH: no EXECUTE BLOCK, EXECUTE PROCEDURE or other statement, no second
    // statement after a ";" (one ";" closing the statement, with only blanks and comments
    // after it, is the same statement). Words inside comments, string literals and quoted
    // names count for nothing.
    static bool IsQuery(const QString& sql);
    // True when the text, as written or translated, upper-cased and with the blanks inside
    // quoted names dropped, holds GEN_ID or NEXT VALUE FOR (blanks and comments between the
    // words) anywhere: in a literal, a comment or a longer name too. Nothing is lexed, so no
    // reading of the text that differs from the engine's can hide one.
    static bool MovesSequence(const QString& sql);
    // The forms of a text searched for words that refuse it: upper-cased, and the same with
    // the blanks between each pair of double quotes dropped when that differs.
    static QStringList SearchForms(const QString& sql);
    // The Italian text that refuses the statement, empty when a template may run it.
    static QString Refusal(const QString& sql);
    // The same on a connection: the text as this connection translates it, and no routine
    // that may write or move a sequence (CDatabase::MayWrite, from the routines' sources)
    // named anywhere in it. A read-only transaction refuses a routine's writes but not its
    // sequences, which stay moved.
    static QString Refusal(CDatabase& database, const QString& sql);
};
