/*
 * Checks how CSqlTranslator turns ODBC-style escapes and bracketed names into Firebird SQL, and
 * how it recognises a procedure call. A table pairs each input with the exact text expected,
 * including inputs that must pass through untouched because the marks stand inside literals,
 * comments or quoted names.
 */
#include "platform/CSqlTranslator.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(SqlTranslator, TranslatesEscapesAndBrackets) {
    // Stands in for the lookup of procedures that return rows: a call to one becomes a SELECT, any
    // other an EXECUTE PROCEDURE. The comparison is case-sensitive, yet "righe_documento(12)" must
    // match, so the translator has to pass the name in upper case while leaving it as written in
    // its output.
    const auto selectable = [](const QString& p) { return p == QLatin1String("RIGHE_DOCUMENTO"); };
    // Bracketed names become quoted and upper case, [Id] giving "ID", while bare names such as
    // Zona_Postale keep their case. Empty parentheses after a called procedure are dropped, and a
    // bracket that never closes is left as it is.
    const Case cases[] = {
        {"SELECT [Id], [nome] FROM [Articolo]", "SELECT \"ID\", \"NOME\" FROM \"ARTICOLO\""},
        {"SELECT * FROM Zona_Postale WHERE NOME = '[non toccare]'",
         "SELECT * FROM Zona_Postale WHERE NOME = '[non toccare]'"},
        {"SELECT 'it''s {d x}' FROM \"Mixed [x]\"", "SELECT 'it''s {d x}' FROM \"Mixed [x]\""},
        {"{call GET_ID_CAUSALE}", "EXECUTE PROCEDURE GET_ID_CAUSALE"},
        {"{call NAME(  ?, ? ) }", "EXECUTE PROCEDURE NAME(  ?, ? )"},
        {"{call NAME }", "EXECUTE PROCEDURE NAME"},
        {"{call NAME() }", "EXECUTE PROCEDURE NAME"},
        {"{CALL GENERA_DOCUMENTO_DISTINTA( 5, 6 )}", "EXECUTE PROCEDURE GENERA_DOCUMENTO_DISTINTA( 5, 6 )"},
        {"{?= call GET_ID_PORTO}", "EXECUTE PROCEDURE GET_ID_PORTO"},
        {"{call righe_documento(12)}", "SELECT * FROM righe_documento(12)"},
        {"WHERE D >= {d '2024-02-29'} AND T < {ts '2024-01-01 00:00:00'}",
         "WHERE D >= DATE '2024-02-29' AND T < TIMESTAMP '2024-01-01 00:00:00'"},
        {"{t '10:30:00'}", "TIME '10:30:00'"},
        {"SELECT {fn UCASE([nome])} FROM X", "SELECT UCASE(\"NOME\") FROM X"},
        {"SELECT FIRST 10 SKIP 5 GEN_ID(G, 1) FROM RDB$DATABASE",
         "SELECT FIRST 10 SKIP 5 GEN_ID(G, 1) FROM RDB$DATABASE"},
        {"SELECT 1 -- [commento] {d\nFROM [T]", "SELECT 1 -- [commento] {d\nFROM \"T\""},
        {"SELECT [a] /* [b] */ FROM T", "SELECT \"A\" /* [b] */ FROM T"},
        {"[unclosed", "[unclosed"},
        // a q'...' text keeps its own delimiters: a quote inside it ends nothing
        {"SELECT q'{it's [a]}', [b] FROM T", "SELECT q'{it's [a]}', \"B\" FROM T"},
        {"SELECT Q'!{d x}!' FROM T", "SELECT Q'!{d x}!' FROM T"},
        {"SELECT [x] AS [--], [y] FROM T", "SELECT \"X\" AS \"--\", \"Y\" FROM T"},
        // after a number it starts as well (the engine ends the number there); after a name it does not
        {"SELECT FIRST 1q'![a]!', [b] FROM T", "SELECT FIRST 1q'![a]!', \"B\" FROM T"},
        {"SELECT 1.5E3q'<[a]>', 0x1Fq'<[b]>' FROM T", "SELECT 1.5E3q'<[a]>', 0x1Fq'<[b]>' FROM T"},
        {"SELECT T1q'{' [a] '}' FROM T", "SELECT T1q'{' \"A\" '}' FROM T"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the input is printed to tell which
    // one failed.
    for (const Case& c : cases)
        EXPECT_EQ(CSqlTranslator::Translate(QString::fromUtf8(c.in), selectable).toStdString(), c.out) << c.in;
}

TEST(SqlTranslator, RecognisesProcedureCalls) {
    EXPECT_TRUE(CSqlTranslator::IsProcedureCall("{call X}"));
    // Leading blanks, a blank after the brace and a return marker do not hide a call; in "{calls}"
    // below, the word must end after "call" to count.
    EXPECT_TRUE(CSqlTranslator::IsProcedureCall("  { ?= call X(?)}"));
    EXPECT_FALSE(CSqlTranslator::IsProcedureCall("{calls}"));
    EXPECT_FALSE(CSqlTranslator::IsProcedureCall("SELECT 1 FROM RDB$DATABASE"));
}

} // namespace
