/*
 * Reads numbers and colours from the front of a text without reporting errors: text without a
 * leading number gives 0, and an integer beyond the int range saturates at INT_MIN or INT_MAX.
 */
#include "reporting/CTemplateValue.h"

#include <QRegularExpression>
#include <climits>

int CTemplateValue::Integer(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)(\d+))"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return 0;
    long long value = 0;
    for (const QChar c : m.capturedView(2)) {
        value = value * 10 + (c.unicode() - u'0');
        // Stopping once the magnitude passes 2147483648 keeps a long run of digits from
        // overflowing the accumulator; the result saturates for either sign by then.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (m.capturedView(1) == QLatin1String("-"))
        return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double CTemplateValue::Real(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QColor CTemplateValue::Color(const QString& text) {
    // A short text reads as if padded with zeros: "FF" gives 255, 0, 0.
    auto digit = [&text](int i) {
        if (i >= text.size())
            return 0;
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return 0;
    };
    return QColor(digit(0) * 16 + digit(1), digit(2) * 16 + digit(3), digit(4) * 16 + digit(5));
}
