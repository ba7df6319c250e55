/*
 * Checks and parses stored number texts into amounts rounded to a given scale, and writes amounts
 * back as text.
 */
#include "data/accounting/ContAmounts.h"
#include "data/core/CConfigReader.h"
#include "platform/LocaleService.h"
#include <algorithm>

namespace cont_amounts {

int PrecisioneTotali(CDatabase* database) {
    // A setting out of range moves to the nearest bound: -1 gives 0 and 40 gives 28.
    return std::clamp(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali")), 0, 28);
}

Decimal Rounded(Decimal value, int decimals) {
    return value.Round3(decimals);
}

// A number text as the views read one: a sign, 1 to 12 digits and up to 6 decimals after a
// ".", or only decimals (".5").
bool IsNumberText(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype digits = 0, decimals = 0;
    // isDigit also accepts digits of other scripts; the 0x80 bound keeps to ASCII.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
        ++i;
        ++digits;
    }
    const bool point = i < text.size() && text[i] == u'.';
    if (point) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
            ++i;
            ++decimals;
        }
    }
    // Any leftover character refuses the text: "12,50" stops at the comma. "5." passes, "." and
    // "-" do not.
    return i == text.size() && digits <= 12 && decimals <= 6 && (digits > 0 || decimals > 0);
}

Decimal FromText(const QString& text, int decimals) {
    const QStringView trimmed = QStringView(text).trimmed();
    // The zero is rounded too, so that it carries the requested scale.
    if (!IsNumberText(trimmed))
        return Rounded(Decimal(0), decimals);
    return Rounded(Decimal(trimmed.toString(), LOCALE_INVARIANT), decimals);
}

QString ToText(const Decimal& value) {
    return value.ToStoredString();
}

} // namespace cont_amounts
