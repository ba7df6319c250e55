#include "platform/CReportStatement.h"
#include <gtest/gtest.h>

namespace {

// A statement that moves a sequence is refused, whatever the case and the blanks; the same
// words in a comment, a string literal or a quoted name, a column named like the function, and
// GEN_ID with a step of 0 (which only reads) are read. The text is read as the engine runs it:
// a bracketed name that looks like the start of a comment or a literal is a quoted name there.
TEST(ReportStatement, MovingASequenceIsToldApartFromItsWords) {
    const struct {
        const char* sql;
        bool moves;
    } cases[] = {
        {"SELECT GEN_ID(G_NUMERO, 1) FROM RDB$DATABASE", true},
        {"select gen_id (g_numero,-1) from rdb$database", true},
        {"SELECT GEN_ID(G_NUMERO, 0 + 1) FROM RDB$DATABASE", true},
        {"SELECT NEXT VALUE FOR G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT next/* c */value -- c\nfor G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT ID FROM R_RIGHE WHERE ID < (SELECT GEN_ID(\"g numero\", 5) FROM RDB$DATABASE)", true},
        {"SELECT 1 AS [--], GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE", true},
        {"SELECT 1 AS [/*], GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE /* */", true},
        {"SELECT 1 AS ['], GEN_ID(G_NUMERO, 1000), 'x' FROM RDB$DATABASE", true},
        {"SELECT 1 AS [--], NEXT VALUE FOR G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT q'{'}', GEN_ID(G_NUMERO, 1000), '' FROM RDB$DATABASE", true},
        {"SELECT 'GEN_ID(G_NUMERO, 1)', 'it''s NEXT VALUE FOR G_NUMERO' FROM RDB$DATABASE", false},
        {"SELECT q'{GEN_ID(G_NUMERO, 1) ' }' FROM RDB$DATABASE", false},
        {"SELECT 1 /* GEN_ID(G_NUMERO, 1) */ FROM RDB$DATABASE -- NEXT VALUE FOR G_NUMERO", false},
        {"SELECT GEN_IDX, XGEN_ID, \"GEN_ID\", [GEN_ID] FROM R_RIGHE", false},
        {"SELECT NEXT_VALUE, VALUE_FOR FROM R_RIGHE", false},
        {"SELECT GEN_ID(G_NUMERO, 0) FROM RDB$DATABASE", false},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(CReportStatement::MovesSequence(sql), c.moves) << c.sql;
        EXPECT_EQ(CReportStatement::Refusal(sql).isEmpty(), !c.moves) << c.sql;
    }
}

// A template's statement is one query: SELECT or WITH first, after comments and blanks, and no
// second statement; one ";" closing it, with blanks and comments after, is the same statement;
// the same words inside a comment, a literal or a quoted name decide nothing.
TEST(ReportStatement, OnlyOneSelectOrWithIsAQuery) {
    const struct {
        const char* sql;
        bool query;
    } cases[] = {
        {"SELECT 1 FROM RDB$DATABASE", true},
        {"  /* a; b */ -- c; d\n\t with t as (select 1 as n from rdb$database) select n from t", true},
        {"SELECT ';' AS S, \"A;B\" FROM R_RIGHE", true},
        {"SELECT 1 FROM RDB$DATABASE;", true},
        {"SELECT 1 FROM RDB$DATABASE ;  -- fine\n /* commento; */ \n", true},
        {"SELECT 1 AS [;] FROM RDB$DATABASE", true},
        {"EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' INTO :N; "
         "SUSPEND; END",
         false},
        {"EXECUTE PROCEDURE P", false},
        {"/* SELECT */ UPDATE R_RIGHE SET NOME = 'x'", false},
        {"\"SELECT\" FROM R_RIGHE", false},
        {"'SELECT'", false},
        {"SELECT 1 FROM RDB$DATABASE; DELETE FROM R_RIGHE", false},
        {"SELECT 1 FROM RDB$DATABASE; DELETE FROM R_RIGHE;", false},
        {"SELECT 1 FROM RDB$DATABASE;;", false},
        {"SELECT 1 AS [--]; DELETE FROM R_RIGHE", false},
        {"SELECT 1 AS [/*]; DELETE FROM R_RIGHE /* */", false},
        {"SELECTX FROM R_RIGHE", false},
        {"{call P}", false},
        {"", false},
        {";", false},
        {"-- SELECT 1 FROM RDB$DATABASE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CReportStatement::IsQuery(QString::fromUtf8(c.sql)), c.query) << c.sql;
}

} // namespace
