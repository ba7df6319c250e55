/*
 * Splits a message's destination into IDs and decodes the escapes in its body. The decoder walks
 * the text once, and each escape moves the index to its own last character so that the loop's
 * increment lands on the next one.
 */
#include "restaurant/orders/TestoMessaggio.h"

QStringList NormalizzaStrDestinazione(const QString& destinazione) {
    return destinazione.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString StripCSlashes(const QString& testo) {
    QString uscita;
    uscita.reserve(testo.size());
    const auto cifraOttale = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('7'); };
    const auto cifraEsadecimale = [](QChar c) {
        bool ok = false;
        QString(c).toInt(&ok, 16);
        return ok;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c != QLatin1Char('\\') || i + 1 == testo.size()) {
            uscita += c;
            continue;
        }
        const QChar dopo = testo.at(++i);
        int valore = -1;
        switch (dopo.unicode()) {
        case 'n':
            valore = 10;
            break;
        case 't':
            valore = 9;
            break;
        case 'r':
            valore = 13;
            break;
        case 'a':
            valore = 7;
            break;
        case 'v':
            valore = 11;
            break;
        case 'b':
            valore = 8;
            break;
        case 'f':
            valore = 12;
            break;
        default:
            break;
        }
        if (valore < 0 && dopo == QLatin1Char('x') && i + 1 < testo.size() &&
            cifraEsadecimale(testo.at(i + 1))) {
            // At most two digits are taken: \x41B gives the character 65, "A", and the B that
            // follows stays ordinary text.
            qsizetype fine = i + 1;
            while (fine < testo.size() && fine < i + 3 && cifraEsadecimale(testo.at(fine)))
                ++fine;
            valore = testo.mid(i + 1, fine - i - 1).toInt(nullptr, 16);
            i = fine - 1;
        } else if (valore < 0 && cifraOttale(dopo)) {
            qsizetype fine = i;
            while (fine < testo.size() && fine < i + 3 && cifraOttale(testo.at(fine)))
                ++fine;
            // Three octal digits can exceed a byte, so the mask keeps the low 8 bits: \777 is 511
            // and becomes 255.
            valore = testo.mid(i, fine - i).toInt(nullptr, 8) & 0xFF;
            i = fine - 1;
        } else if (valore < 0) {
            valore = dopo.unicode(); // \\, \x without a digit, any other character
        }
        // Tested after the mask, so \400, which is 256 and becomes 0, ends the text just as \0
        // does.
        if (valore == 0)
            break;
        uscita += QChar(char16_t(valore));
    }
    return uscita;
}
