#include "platform/CReportStatement.h"
#include <gtest/gtest.h>

namespace {

// A statement that moves a sequence is refused, whatever the case and the blanks. Nothing is
// lexed: GEN_ID and NEXT VALUE FOR (blanks and comments between its words) anywhere refuse the
// text, in a literal, a comment, a quoted name or a longer name too, so that no reading that
// differs from the engine's (a number followed by a name, a q'' text after a digit, a bracketed
// name that looks like a comment) can hide one; GEN_ID with a step of 0 is refused as well.
TEST(ReportStatement, GenIdAndNextValueForAnywhereRefuseTheText) {
    const struct {
        const char* sql;
        bool moves;
    } cases[] = {
        {"SELECT GEN_ID(G_NUMERO, 1) FROM RDB$DATABASE", true},
        {"select gen_id (g_numero,-1) from rdb$database", true},
        {"SELECT NEXT VALUE FOR G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT next/* c */value -- c\nfor G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT next\n\t value\r\nfor G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT ID FROM R_RIGHE WHERE ID < (SELECT GEN_ID(\"g numero\", 5) FROM RDB$DATABASE)", true},
        {"SELECT 1 AS [--], GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE", true},
        {"SELECT 1 AS [/*], GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE /* */", true},
        {"SELECT 1 AS ['], GEN_ID(G_NUMERO, 1000), 'x' FROM RDB$DATABASE", true},
        {"SELECT q'{'}', GEN_ID(G_NUMERO, 1000), '' FROM RDB$DATABASE", true},
        {"SELECT FIRST 1GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE", true},
        {"SELECT FIRST 1NEXT VALUE FOR G_NUMERO FROM RDB$DATABASE", true},
        {"SELECT SKIP 0GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE", true},
        {"SELECT FIRST 1q'!'!', GEN_ID(G_NUMERO, 1000) FROM RDB$DATABASE", true},
        {"SELECT 'GEN_ID(G_NUMERO, 1)' FROM RDB$DATABASE", true},
        {"SELECT 1 /* NEXT VALUE FOR G_NUMERO */ FROM RDB$DATABASE", true},
        {"SELECT GEN_IDX FROM R_RIGHE", true},
        {"SELECT GEN_ID(G_NUMERO, 0) FROM RDB$DATABASE", true},
        {"SELECT NEXT_VALUE, VALUE_FOR FROM R_RIGHE", false},
        {"SELECT NEXT VALUE, VALUE FOR_X FROM R_RIGHE", false},
        {"SELECT GEN_I D, \"GEN_\" FROM R_RIGHE", false},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(CReportStatement::MovesSequence(sql), c.moves) << c.sql;
        EXPECT_EQ(CReportStatement::Refusal(sql).isEmpty(), !c.moves) << c.sql;
    }
}

// A number ends where the engine ends it: a name or a q'' text may follow it unseparated, so a
// ";" after such a text ends the statement and one inside it does not.
TEST(ReportStatement, ANumberEndsBeforeTheNameOrTextAfterIt) {
    EXPECT_FALSE(CReportStatement::IsQuery("SELECT FIRST 1q'!;'!' FROM RDB$DATABASE; DELETE FROM R_RIGHE"));
    EXPECT_TRUE(CReportStatement::IsQuery("SELECT FIRST 1q'!; DELETE FROM R_RIGHE!' FROM RDB$DATABASE"));
    EXPECT_TRUE(CReportStatement::IsQuery("SELECT T1q FROM R_RIGHE WHERE T1q = 'a;b'"));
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
