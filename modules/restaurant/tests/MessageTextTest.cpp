// The texts of a message to the departments: its escapes and the IDs of its destination.
#include "restaurant/orders/TestoMessaggio.h"

#include <gtest/gtest.h>

TEST(MessageText, EscapesAreReplacedAsCWritesThem) {
    const struct {
        const char16_t* testo;
        QString atteso;
    } casi[] = {
        {u"a\\tb\\nc", QStringLiteral("a\tb\nc")},
        {u"\\r\\a\\v\\b\\f", QString::fromLatin1("\r\a\v\b\f")},
        {u"\\101\\x41\\x4a", QStringLiteral("AAJ")},
        {u"\\x414", QStringLiteral("A4")},  // two hexadecimal digits at most
        {u"\\1012", QStringLiteral("A2")},  // three octal digits at most
        {u"\\401", QStringLiteral("\x01")}, // kept in 8 bits
        {u"\\q\\\\", QStringLiteral("q\\")},
        {u"fine\\", QStringLiteral("fine\\")}, // a lone backslash at the end stays
        {u"\\xg", QStringLiteral("xg")},       // \x without a digit gives x
        {u"prima\\0dopo", QStringLiteral("prima")},
        {u"\\x00dopo", QString()},
        {u"", QString()},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(StripCSlashes(QString::fromUtf16(caso.testo)), caso.atteso)
            << QString::fromUtf16(caso.testo).toStdString();
}

TEST(MessageText, TheDestinationGivesEachDepartmentAsWritten) {
    EXPECT_EQ(NormalizzaStrDestinazione("R1,,R2"), QStringList({"R1", "R2"}));
    EXPECT_EQ(NormalizzaStrDestinazione("R1, R2"), QStringList({"R1", " R2"}));
    EXPECT_EQ(NormalizzaStrDestinazione("R'1"), QStringList({"R'1"}));
    EXPECT_TRUE(NormalizzaStrDestinazione("").isEmpty());
    EXPECT_TRUE(NormalizzaStrDestinazione(",,").isEmpty());
}
