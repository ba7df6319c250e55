/*
 * Joins the Decimal class to DecimalArithmetic and to the separators of a locale. Conversions
 * compute through a status: check() turns a failing one into a DecimalException, while FromString
 * returns false and the text constructors keep zero for text that does not parse. Parsing goes
 * into a separate DECIMAL first, so the number read reaches the object only once it is complete.
 */
#include "dblib/Decimal.h"

#include "dblib/DecimalException.h"
#include "platform/LocaleService.h"

namespace {

struct Separators {
    QChar decimal;
    QChar group;
};

// '.' and ',' for the invariant locale without asking; the locale's own otherwise.
Separators separatorsOf(long locale) {
    if (locale == LOCALE_INVARIANT)
        return {QChar(u'.'), QChar(u',')};
    return {CLocaleService::DecimalSeparator(locale), CLocaleService::GroupSeparator(locale)};
}

} // namespace

void Decimal::raise(DecimalArithmetic::Status status) {
    throw DecimalException(status == DecimalArithmetic::DivideByZero ? DecimalException::DivideByZero
                                                                     : DecimalException::Overflow);
}

Decimal::Decimal(float v) {
    check(DecimalArithmetic::FromDouble(v, 7, *this));
}

Decimal::Decimal(double v) {
    check(DecimalArithmetic::FromDouble(v, 15, *this));
}

Decimal::Decimal(const wchar_t* text) {
    // Zero comes first, because a text that does not parse, or a null pointer read as empty text,
    // leaves the constructor without another assignment.
    setInteger(0);
    const Separators sep = separatorsOf(LOCALE_SYSTEM);
    const QString s = text ? QString::fromWCharArray(text) : QString();
    DECIMAL v;
    const auto status = DecimalArithmetic::FromText(s, sep.decimal, sep.group, v);
    if (status == DecimalArithmetic::Overflow)
        raise(status);
    if (status == DecimalArithmetic::Ok)
        static_cast<DECIMAL&>(*this) = v;
}

Decimal::Decimal(const QString& text, long locale) {
    setInteger(0);
    if (text.isEmpty())
        return;
    const Separators sep = separatorsOf(locale);
    DECIMAL v;
    int decimals = 0;
    const auto status = DecimalArithmetic::FromText(text, sep.decimal, sep.group, v, &decimals);
    if (status == DecimalArithmetic::BadText)
        return;
    check(status);
    // FromText returns fewer decimals than were written when the mantissa has no room for them,
    // and padding them back then throws Overflow. For more than 28 written decimals the target is
    // limited to 28.
    if (v.scale != decimals)
        check(DecimalArithmetic::RoundHalfAway(v, decimals, v));
    static_cast<DECIMAL&>(*this) = v;
}

Decimal::operator long() const {
    long long v = 0;
    check(DecimalArithmetic::ToInt64(*this, v));
    static_assert(sizeof(long) == sizeof(long long), "long is 64 bits here");
    return static_cast<long>(v);
}

Decimal::operator CY() const {
    CY cy{0};
    check(DecimalArithmetic::ToCurrency(*this, cy));
    return cy;
}

bool Decimal::FromString(const QString& text, long locale) {
    const Separators sep = separatorsOf(locale);
    DECIMAL v;
    // No rounding to the written decimals follows here, unlike in the QString constructor: the
    // scale FromText chose is kept.
    if (DecimalArithmetic::FromText(text, sep.decimal, sep.group, v) != DecimalArithmetic::Ok)
        return false;
    static_cast<DECIMAL&>(*this) = v;
    return true;
}

bool Decimal::FromString(const wchar_t* text, long locale) {
    return FromString(text ? QString::fromWCharArray(text) : QString(), locale);
}

QString Decimal::ToString(long locale) const {
    return DecimalArithmetic::ToText(*this, separatorsOf(locale).decimal);
}

QString Decimal::ToString2(long locale, bool group) const {
    const Separators sep = separatorsOf(locale);
    return DecimalArithmetic::ToFixedText(*this, sep.decimal, sep.group, group);
}

QString Decimal::ToStoredString() const {
    // Up to six decimals the value is written as it is, since rounding to six would pad 12.50 to
    // 12.500000.
    if (scale <= kStoredDecimals)
        return ToString2(LOCALE_INVARIANT, false);
    return ToRoundedString(kStoredDecimals, LOCALE_INVARIANT, false);
}

QString Decimal::ToRoundedString(int n, long locale, bool group) const {
    Decimal rounded(*this);
    rounded.Round3(n);
    return rounded.ToString2(locale, group);
}
