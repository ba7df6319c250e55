/*
 * Spells a whole number in Italian by cutting it into groups of three digits, from the thousand
 * millions down to the units. Each group is written as hundreds, tens and units from the two
 * tables and then gets its scale word. The group is subtracted at the end of its pass, so the next
 * pass sees only the digits that remain.
 */
#include "reporting/AmountInWords.h"

namespace {

const char* const kUnits[] = {"",         "uno",        "due",         "tre",      "quattro", "cinque",
                              "sei",      "sette",      "otto",        "nove",     "dieci",   "undici",
                              "dodici",   "tredici",    "quattordici", "quindici", "sedici",  "diciassette",
                              "diciotto", "diciannove", "venti"};
const char* const kTens[] = {"",          "",         "venti",    "trenta",  "quaranta",
                             "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

} // namespace

QString AmountInWords(long long value) {
    // The upper bound keeps a group at 999 or less, so h stays within 1 to 9 as an index into
    // kUnits.
    if (value < 0 || value > 999'999'999'999LL)
        return QString();
    QString result;
    long long power = 1'000'000'000LL;
    for (int i = 3; i >= 0; --i, power /= 1000) {
        const long long g = value / power;
        if (g == 0)
            continue;
        long long r = g;
        if (g > 99) {
            const long long h = g / 100;
            r = g - 100 * h;
            if (h != 1)
                result += QLatin1String(kUnits[h]);
            result += QLatin1String("cento");
        }
        // Up to 20 the word comes straight from kUnits. 45 adds "quaranta" and leaves 5 for the
        // units; a round ten leaves 0, whose entry is empty.
        if (r > 20) {
            result += QLatin1String(kTens[r / 10]);
            const long long u = r - 10 * (r / 10);
            // The tens lose their final vowel before "uno" and "otto".
            if (u == 1 || u == 8)
                result.chop(1);
            r = u;
        }
        result += QLatin1String(kUnits[r]);
        switch (i) {
        case 1:
            // A group of exactly 1 has just added "uno": it is taken off whole for "mille", and
            // cut to "un" for the two larger scales. 21 keeps it, giving "ventunomila".
            if (g == 1) {
                result.chop(3);
                result += QLatin1String("mille");
            } else {
                result += QLatin1String("mila");
            }
            break;
        case 2:
            if (g == 1)
                result.chop(1);
            result += QLatin1String(g == 1 ? "milione" : "milioni");
            break;
        case 3:
            if (g == 1)
                result.chop(1);
            result += QLatin1String(g == 1 ? "miliardo" : "miliardi");
            break;
        default:
            break;
        }
        value -= g * power;
    }
    return result;
}
