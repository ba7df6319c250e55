/*
 * Fixes the text format of an action string: an address, a "?", then key=value pieces joined by
 * "&". The tests go from text to parameters, from parameters to numbers and back to text, and end
 * with copying. Parsing never fails: text that does not fit becomes part of the address or is
 * dropped, and an absent key reads as an empty string or 0.
 */
#include "framework/application/CDorvoActionString.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// One text with the address and the parameters expected from it; params lists each surviving key
// once, with its final value.
struct ParseCase {
    const char* text;
    const char* url;
    std::vector<std::pair<const char*, const char*>> params;
};

} // namespace

TEST(ActionStringTest, ParsesAddressAndParameters) {
    const std::vector<ParseCase> cases = {
        {"?module=sistema&action=logindialog", "", {{"module", "sistema"}, {"action", "logindialog"}}},
        {"?module=magazzino&action=modificadocumento&idDocumento=15",
         "",
         {{"module", "magazzino"}, {"action", "modificadocumento"}, {"idDocumento", "15"}}},
        {"", "", {}},
        // No "?": all address, no parameters.
        {"module=sistema&action=logindialog", "module=sistema&action=logindialog", {}},
        {"pagina.htm?x=1", "pagina.htm", {{"x", "1"}}},
        // Only the first "?" separates; runs of "&" and pieces without "=" add nothing.
        {"?a=1?b=2", "", {{"a", "1?b=2"}}},
        {"?&&a=1&&b=2&", "", {{"a", "1"}, {"b", "2"}}},
        {"?senzavalore&a=1", "", {{"a", "1"}}},
        // The first "=" splits; a later key replaces an earlier one.
        {"?x=1=2", "", {{"x", "1=2"}}},
        {"?x=1&x=2", "", {{"x", "2"}}},
        // Empty values and an empty key are kept; nothing is trimmed or folded.
        {"?vuoto=&=senzachiave", "", {{"vuoto", ""}, {"", "senzachiave"}}},
        {"? a = 1 ", "", {{" a ", " 1 "}}},
        {"?Module=sistema&module=altro", "", {{"Module", "sistema"}, {"module", "altro"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CDorvoActionString action(QString::fromUtf8(c.text));
        EXPECT_EQ(action.GetURL(), QString::fromUtf8(c.url));
        // The size check catches extra entries, which the loop over the expected keys would miss:
        // "?x=1&x=2" must leave one entry, not two.
        EXPECT_EQ(action.GetParameters().size(), static_cast<qsizetype>(c.params.size()));
        for (const auto& [key, value] : c.params) {
            // Needed beside the value check, because GetParam gives an empty string both for
            // "vuoto=" and for a key that is absent.
            EXPECT_TRUE(action.IsParamDefined(QString::fromUtf8(key))) << key;
            EXPECT_EQ(action.GetParam(QString::fromUtf8(key)), QString::fromUtf8(value)) << key;
        }
    }
}

TEST(ActionStringTest, KeysAreCaseSensitiveAndAbsentKeysAreEmpty) {
    const CDorvoActionString action("?Module=sistema&action=logindialog");
    EXPECT_FALSE(action.IsParamDefined("module"));
    EXPECT_EQ(action.GetParam("module"), QString());
    EXPECT_EQ(action.GetParam("Module"), "sistema");
    EXPECT_EQ(action.GetParam("ACTION"), QString());
}

// Leading blanks are skipped and reading stops at the first character that is not a decimal digit,
// so "12abc" gives 12 and "0x10" gives 0. A result of 0 may therefore also mean no number or no
// such key. The "big" case needs a 64-bit long.
TEST(ActionStringTest, ReadsNumbersLikeTheCLibrary) {
    const CDorvoActionString action(
        "?n=15&neg=-3&plus=+4&blank= 7&mixed=12abc&text=abc&empty=&hex=0x10&big=99999999999");
    const std::vector<std::pair<const char*, long>> cases = {
        {"n", 15},   {"neg", -3},  {"plus", 4}, {"blank", 7},  {"mixed", 12},
        {"text", 0}, {"empty", 0}, {"hex", 0},  {"absent", 0}, {"big", 99999999999L},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(action.GetParamAsLong(key), expected) << key;
}

// The "?" is written even without parameters, and each parameter ends with "&", the last one
// included. The parser ignores the empty piece after that last "&", which lets the written text be
// read back unchanged.
TEST(ActionStringTest, WritesBackInKeyOrder) {
    EXPECT_EQ(CDorvoActionString().GetString(), "?");
    EXPECT_EQ(CDorvoActionString().GetQueryString(), QString());
    EXPECT_EQ(CDorvoActionString("pagina").GetString(), "pagina?");

    CDorvoActionString action;
    action.SetParam("module", "sistema");
    action.SetParam("action", "logindialog");
    action.SetParam("idReport", "7");
    action.SetParam("module", "magazzino"); // replaces
    // Sorted by key, not by order of insertion: "module" was set first and comes last.
    EXPECT_EQ(action.GetQueryString(), "action=logindialog&idReport=7&module=magazzino&");
    action.SetURL("pagina");
    EXPECT_EQ(action.GetString(), "pagina?action=logindialog&idReport=7&module=magazzino&");

    // Parsing the written text gives back the same address and parameters.
    const CDorvoActionString again(action.GetString());
    EXPECT_EQ(again.GetURL(), "pagina");
    EXPECT_EQ(again.GetParameters(), action.GetParameters());
}

TEST(ActionStringTest, CopiesReplaceEverything) {
    const CDorvoActionString source("origine?module=a&action=b");
    CDorvoActionString target("destinazione?x=1&module=z");
    target = source;
    EXPECT_EQ(target.GetURL(), "origine");
    // Assignment must drop the target's own keys; merging would have kept "x".
    EXPECT_FALSE(target.IsParamDefined("x"));
    EXPECT_EQ(target.GetParam("module"), "a");

    CDorvoActionString copy(source);
    copy.SetParam("action", "c");
    EXPECT_EQ(source.GetParam("action"), "b"); // a value, not shared
    EXPECT_EQ(copy.GetString(), "origine?action=c&module=a&");
}
