// Amounts bound as Decimal: shown with their decimals, read as an Italian user types them.
#include "dblib/Decimal.h"
#include "framework/autowindows/DDX_Decimal.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DecimalExchangeTest, AmountsAreShownAndReadTheItalianWay) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    // The invariant locale reads '.' as the decimal point whatever the user's settings. The edit
    // then shows a comma, keeps the trailing zero and adds no thousands separator.
    Decimal amount(QStringLiteral("1234.50"), LOCALE_INVARIANT);
    ASSERT_TRUE(CDataExchange::Run(&window, false, [&](CDataExchange* pDX) { DDX_Text(pDX, edit, amount); }));
    EXPECT_EQ(edit->text(), "1234,50");

    // In typed text '.' groups thousands and ',' starts the decimals, so "1.234" is a whole number
    // above one thousand, not one and a fraction.
    const struct {
        const char* typed;
        const char* invariant; // nullptr: refused, the member keeps its value
        // Cases that give two values take this text; the number that is too long names its own.
        const char* refusal = "Immettere un numero.";
    } cases[] = {
        {"1.234", "1234"}, {"1.234,50", "1234.50"}, {"1234,5", "1234.5"}, {"-0,5", "-0.5"},
        {"0,123456789012345678", "0.123456789012345678"}, {"1,2,3", nullptr}, {"", nullptr},
        {"99999999999999999999999999999999", nullptr, "Il numero è troppo lungo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CMessageBoxResponder responder;
        // A refused text must leave this 7 untouched, which the comparison below checks.
        Decimal value(QStringLiteral("7"), LOCALE_INVARIANT);
        edit->setText(QString::fromLatin1(c.typed));
        const bool ok = CDataExchange::Run(&window, true, [&](CDataExchange* pDX) { DDX_Text(pDX, edit, value); });
        EXPECT_EQ(ok, c.invariant != nullptr);
        EXPECT_EQ(value.ToString2(LOCALE_INVARIANT, false), c.invariant ? QString::fromLatin1(c.invariant) : "7");
        EXPECT_EQ(responder.LastText(), c.invariant ? QString() : QString::fromUtf8(c.refusal));
    }
}
