#pragma once
// What a print template's statement may be: one query that only reads. The statements of a
// template reach the engine as written there (the report folder can be edited), so the print
// server's client and the report engine of this program both check them before they run.
#include <QString>

class CReportStatement {
public:
    // True when the text is one statement that begins, after comments and blanks, with
    // SELECT or WITH: no EXECUTE BLOCK, EXECUTE PROCEDURE or other statement, no second
    // statement after a ";". Words inside comments, string literals and quoted names count
    // for nothing.
    static bool IsQuery(const QString& sql);
    // True when the statement would move a sequence (GEN_ID with a step other than a plain 0,
    // NEXT VALUE FOR), read as the engine reads it: comments, string literals and quoted
    // names are no words.
    static bool MovesSequence(const QString& sql);
    // The Italian text that refuses the statement, empty when a template may run it.
    static QString Refusal(const QString& sql);
};
