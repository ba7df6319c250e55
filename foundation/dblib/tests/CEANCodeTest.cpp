#include "dblib/CEANCode.h"
#include "dblib/CCode32.h"

#include <gtest/gtest.h>

namespace {

// Exposes the protected check-digit routine for the lengths without a public wrapper.
struct EANProbe : CEANCode {
    static char Check(const QString& code, eCodeLength length) { return GetCheckDigit(code, length); }
};

struct Code32Probe : CCode32 {
    static QString ToCode39(const QString& code) { return ConvertCode32ToCode39(code); }
};

} // namespace

TEST(CEANCode, PublishedCodesAreValidAndOneChangedDigitIsNot) {
    struct Case {
        const char* code;
        bool (*check)(const QString&);
    };
    const Case cases[] = {
        {"4006381333931", &CEANCode::IsValidEAN13}, // EAN-13
        {"5901234123457", &CEANCode::IsValidEAN13}, // GS1 sample
        {"9780306406157", &CEANCode::IsValidEAN13}, // ISBN-13 (Bookland)
        {"8001505005707", &CEANCode::IsValidEAN13}, // Italian GS1 prefix 800
        {"96385074", &CEANCode::IsValidEAN8},       {"73513537", &CEANCode::IsValidEAN8},
        {"036000291452", &CEANCode::IsValidUPCA},   {"012345678905", &CEANCode::IsValidUPCA},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_TRUE(c.check(code)) << c.code;
        EXPECT_TRUE(CEANCode::IsValidEANCode(code)) << c.code;
        // Each single changed digit, in the body or the check digit, is caught.
        for (int i = 0; i < code.size(); ++i) {
            QString changed = code;
            changed[i] = QChar('0' + (code.at(i).unicode() - '0' + 1) % 10);
            EXPECT_FALSE(c.check(changed)) << qPrintable(changed);
        }
    }
}

TEST(CEANCode, CheckDigitNeedsExactlyTheLeadingDigits) {
    EXPECT_EQ(CEANCode::GetEAN13CheckDigit("400638133393"), '1');
    EXPECT_EQ(CEANCode::GetEAN8CheckDigit("9638507"), '4');
    EXPECT_EQ(CEANCode::GetUPCACheckDigit("03600029145"), '2');
    // Only the leading run of digits counts: a letter inside cuts it short.
    EXPECT_EQ(CEANCode::GetEAN13CheckDigit("4006381A3393"), '\0');
    EXPECT_FALSE(CEANCode::IsValidEAN13("4006381A33931"));
    EXPECT_EQ(CEANCode::GetEAN13CheckDigit("40063813339"), '\0');
    EXPECT_EQ(CEANCode::GetEAN13CheckDigit("4006381333931"), '\0');
    // The 17-digit length: published SSCC numbers 106141411234567897 and 376104250021234569.
    EXPECT_EQ(EANProbe::Check("10614141123456789", CEANCode::L17), '7');
    EXPECT_EQ(EANProbe::Check("37610425002123456", CEANCode::L17), '9');
    // A length that is none of the list.
    EXPECT_EQ(EANProbe::Check("4006381", static_cast<CEANCode::eCodeLength>(8)), '\0');
    EXPECT_FALSE(CEANCode::IsValidEAN13(""));
    EXPECT_FALSE(CEANCode::IsValidEANCode("4006381333"));
}

TEST(CEANCode, InStoreCodes) {
    EXPECT_EQ(CEANCode::CreateEAN13(123, "21"), QStringLiteral("2100000001231"));
    EXPECT_TRUE(CEANCode::IsValidEAN13(CEANCode::CreateEAN13(9999999999UL, "29")));
    EXPECT_EQ(CEANCode::CreateEAN13(123, "19"), QString());
    EXPECT_EQ(CEANCode::CreateEAN13(123, "30"), QString());
    EXPECT_EQ(CEANCode::CreateEAN13(123, "210"), QString());
    EXPECT_EQ(CEANCode::CreateEAN13(10000000000UL, "21"), QString());
}

TEST(CEANCode, FontText) {
    struct Case {
        const char* code;
        const char* font;
    };
    const Case cases[] = {
        // EAN-13: leading digit 4 as '\'', left half in the parity ABAABB, right half in set C.
        {"4006381333931", "'!0A63IB-dddjdb!"},
        {"4006381333931999", "!-!"},          // more than 13 digits: nothing drawn
        {"96385074", "!9638-fahe!"},          // EAN-8: no leading character
        {"036000291452", "#!036000-cjbefc!"}, // UPC-A drawn as EAN-13 with leading 0
        {"400638133", "!-!"},
        {"4006381333", "!-!"},
        {"40063813339", "!-!"},
        {"9638507", ""},
        {"96385074xyz", "!9638-fahe!"}, // only the leading digits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEANCode::StrToEAN13FontStr(QString::fromLatin1(c.code)), QString::fromLatin1(c.font))
            << c.code;
}

TEST(CCode32, CheckDigitAndValidity) {
    EXPECT_EQ(CCode32::GetCode32CheckDigit("01234567"), '6');
    EXPECT_EQ(CCode32::GetCode32CheckDigit("0123456"), '\0');
    EXPECT_EQ(CCode32::GetCode32CheckDigit("0123456A"), '\0');

    // Published medicine codes (AIC), with and without the leading 'A', and each with one digit changed.
    for (const char* aic : {"012745093", "004763037", "012345676"}) {
        const QString code = QString::fromLatin1(aic);
        EXPECT_TRUE(CCode32::IsValidCode32(code, false)) << aic;
        EXPECT_FALSE(CCode32::IsValidCode32(code, true)) << aic; // the flag demands the 'A'
        EXPECT_TRUE(CCode32::IsValidCode32(QStringLiteral("A") + code, true)) << aic;
        EXPECT_TRUE(CCode32::IsValidCode32(QStringLiteral("A") + code, false)) << aic;
        for (int i = 0; i < code.size(); ++i) {
            QString changed = code;
            changed[i] = QChar('0' + (code.at(i).unicode() - '0' + 1) % 10);
            EXPECT_FALSE(CCode32::IsValidCode32(changed, false)) << qPrintable(changed);
        }
    }
    EXPECT_FALSE(CCode32::IsValidCode32("B012745093", false));
    EXPECT_FALSE(CCode32::IsValidCode32("01274509", false));
    EXPECT_FALSE(CCode32::IsValidCode32("A0127450933", false));
}

TEST(CCode32, Code39Text) {
    // 12745093 = 12*32^4 + 4*32^3 + 30*32^2 + 12*32 + 5, with D = 12 and Y = 30: "0D4YD5".
    EXPECT_EQ(Code32Probe::ToCode39("A012745093"), QStringLiteral("0D4YD5"));
    EXPECT_EQ(CCode32::StrToCode39FontStr("012745093"), QStringLiteral("*0D4YD5*"));
    EXPECT_EQ(CCode32::StrToCode39FontStr("A004763037"), QStringLiteral("*04KCDX*"));
    EXPECT_EQ(Code32Probe::ToCode39("000000000").size(), 6);
    EXPECT_EQ(Code32Probe::ToCode39("000000000"), QStringLiteral("000000"));
    EXPECT_EQ(CCode32::StrToCode39FontStr("012745094"), QStringLiteral("**"));
    EXPECT_EQ(CCode32::StrToCode39FontStr(""), QStringLiteral("**"));
}
