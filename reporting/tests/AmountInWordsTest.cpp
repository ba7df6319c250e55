/*
 * Checks AmountInWords against a table of whole amounts and the Italian words expected for them.
 */
#include "reporting/AmountInWords.h"

#include <gtest/gtest.h>

// The last vowel of the tens is dropped before "uno" and "otto" (21, 28), but "cento" keeps its
// own (101, 108, 180). One thousand, one million and one milliard have forms of their own. Zero,
// negative amounts and anything above 999999999999 give an empty text.
TEST(AmountInWordsTest, WritesItalianWordsWithoutBlanks) {
    const struct {
        long long value;
        const char* words;
    } cases[] = {
        {1, "uno"},
        {16, "sedici"},
        {20, "venti"},
        {21, "ventuno"},
        {28, "ventotto"},
        {30, "trenta"},
        {99, "novantanove"},
        {100, "cento"},
        {101, "centouno"},
        {108, "centootto"},
        {180, "centoottanta"},
        {200, "duecento"},
        {1000, "mille"},
        {1001, "milleuno"},
        {2000, "duemila"},
        {21000, "ventunomila"},
        {101000, "centounomila"},
        {1234, "milleduecentotrentaquattro"},
        {1000000, "unmilione"},
        {2500000, "duemilionicinquecentomila"},
        {1000000000, "unmiliardo"},
        {999999999999LL, "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemilanove"
                         "centonovantanove"},
        {0, ""},
        {-5, ""},
        {1000000000000LL, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(c.value), QString::fromLatin1(c.words)) << c.value;
}
