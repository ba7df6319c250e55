/*
 * Checks how CStringVersion reads a version from free text, numbers, fixed-width digits or text
 * with a chosen separator, and how two versions compare. Nearly all the parsing cases are judged
 * by the four-part text from GetStrVersion, in which absent parts read as 0.
 */
#include "prodb/CStringVersion.h"

#include <gtest/gtest.h>

TEST(CStringVersion, ParsesFreeText) {
    struct Case {
        const char* text;
        const char* version;
    };
    const Case cases[] = {
        {"1.2.3.4", "1.2.3.4"},
        {"7", "7.0.0.0"},
        {"1.10", "1.10.0.0"},
        {"  2.0.1  ", "2.0.1.0"},
        {"1, 2, 3, 4", "1.2.3.4"}, // any separators
        {"1.2.3.4.5", "1.2.3.4"},  // four groups at most
        {"v1.2", "1.2.0.0"},       // a leading letter does not cost the major number
        {"Versione 3.1 build 7", "3.1.7.0"},
        {"1.65537", "1.1.0.0"}, // each group modulo 65536
        {"65535.65535.65535.65535", "65535.65535.65535.65535"},
    };
    // In "1.65537" the second group becomes 65537 - 65536 = 1; 65535 is the largest value that
    // stays as it is.
    for (const Case& c : cases)
        EXPECT_EQ(CStringVersion(c.text).GetStrVersion(), QString::fromLatin1(c.version)) << c.text;

    const CStringVersion empty("   ");
    EXPECT_EQ(empty.GetStrVersion(), QString());
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(CStringVersion("0.0.0.0").IsValid());
    EXPECT_TRUE(CStringVersion("0.0.0.1").IsValid());

    CStringVersion assigned;
    assigned = QStringLiteral("v2.5");
    EXPECT_EQ(static_cast<QString>(assigned), QStringLiteral("2.5.0.0"));
}

TEST(CStringVersion, ComparesNumerically) {
    // As text "10" sorts before "9"; as a number it is the larger.
    EXPECT_GT(CStringVersion("1.2.10.0"), CStringVersion("1.2.9.999"));
    EXPECT_GT(CStringVersion("1.10"), CStringVersion("1.9"));
    EXPECT_LT(CStringVersion("v1.9"), CStringVersion("v1.10"));
    // The first part that differs decides, however large the later ones are.
    EXPECT_GT(CStringVersion("2.0"), CStringVersion("1.65535.65535.65535"));
    EXPECT_EQ(CStringVersion("1.2"), CStringVersion("1.2.0.0"));
    EXPECT_NE(CStringVersion("1.2"), CStringVersion("1.2.0.1"));
    EXPECT_LE(CStringVersion("1.2"), CStringVersion("1.2.0.0"));
    EXPECT_GE(CStringVersion("1.2.0.1"), CStringVersion("1.2"));
    // The text plays no part.
    EXPECT_EQ(CStringVersion("v1.2"), CStringVersion(1, 2, 0, 0));
}

TEST(CStringVersion, OtherConstructors) {
    // Each value packs two parts, the high 16 bits first: 0x00010002 is 1 and 2.
    const CStringVersion words(0x00010002UL, 0x00030004UL);
    EXPECT_EQ(words.GetStrVersion(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(words.GetStrMajorVersion(), QStringLiteral("1.2"));
    EXPECT_EQ(words.GetStrMinorVersion(), QStringLiteral("3.4"));
    EXPECT_EQ(CStringVersion(5, 6, 7, 8).GetStrVersion(), QStringLiteral("5.6.7.8"));

    // The number is the width of a group: "01020304" splits into 01, 02, 03 and 04, and "001002"
    // into 001 and 002.
    EXPECT_EQ(CStringVersion("01020304", 2u).GetStrVersion(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(CStringVersion("001002", 3u).GetStrVersion(), QStringLiteral("1.2.0.0"));

    EXPECT_EQ(CStringVersion("1-2-3-4", '-').GetStrVersion(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(CStringVersion("1--2", '-').GetStrVersion(), QStringLiteral("1.2.0.0")); // runs count as one
    // With a given separator a group without digits keeps its place as 0, whereas free text skips
    // the letters.
    EXPECT_EQ(CStringVersion("3_1_x_7", '_').GetStrVersion(), QStringLiteral("3.1.0.7"));
}
