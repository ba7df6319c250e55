#pragma once
// Turns the SQL texts of the system (written for the ODBC driver) into Firebird SQL:
//   [NAME]              -> "NAME" (a double-quoted upper-case identifier)
//   {call P(args)}      -> EXECUTE PROCEDURE P(args), or SELECT * FROM P(args) for a
//                          procedure that returns rows
//   {?= call P(args)}   -> the same
//   {d 'yyyy-mm-dd'}    -> DATE 'yyyy-mm-dd'
//   {ts '...'}          -> TIMESTAMP '...'
//   {t '...'}           -> TIME '...'
//   {fn F(args)}        -> F(args)
// Everything else, Firebird's own SQL included, passes unchanged; quoted texts and
// quoted identifiers are never touched.
#include <QString>
#include <functional>

class CSqlTranslator {
public:
    // Tells whether the named procedure (upper-case name) returns rows.
    using SelectableLookup = std::function<bool(const QString& procedure)>;

    static QString Translate(const QString& sql, const SelectableLookup& selectable = {});

    // True when the text is a procedure call escape ("{call ...}").
    static bool IsProcedureCall(const QString& sql);

    // The index after the number that starts at the digit sql[i], as the engine reads one:
    // digits, decimals and an exponent, or 0x and hexadecimal digits. What follows it, a
    // letter included, is the next token ("1GEN_ID" is the number 1 and a name).
    static qsizetype NumberEnd(const QString& sql, qsizetype i);

    // What starts at sql[i]: a quoted text or identifier ('...' or "...", doubled quotes
    // inside; q'<...>' with its own delimiters), a "--" comment or a "/* */" comment. Returns
    // the index after it (with `comment` telling which), or i when none starts there. The one
    // reading of literals and comments: the translation and every check of a text use it.
    static qsizetype SkipLiteral(const QString& sql, qsizetype i, bool* comment = nullptr);
};
