#include "reporting/CReportBarcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

// The digit an EAN-font character stands for (sets A, B and C), -1 for another character.
int fontDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'J')
        return u - u'A';
    if (u >= u'a' && u <= u'j')
        return u - u'a';
    return -1;
}

// The digits an EAN-font text draws: "<lead>!<left>-<right>!" (EAN-13) or "!<4>-<4>!"
// (EAN-8); empty when it draws none.
QString eanDigits(const QString& text) {
    QString digits;
    qsizetype i = 0;
    if (i < text.size() && text.at(i).unicode() >= 35 && text.at(i).unicode() <= 44)
        digits += QChar(u'0' + (text.at(i++).unicode() - 35));
    if (i >= text.size() || text.at(i) != QLatin1Char('!') || !text.endsWith(QLatin1Char('!')))
        return QString();
    const QString body = text.mid(i + 1, text.size() - i - 2);
    const qsizetype guard = body.indexOf(QLatin1Char('-'));
    if (guard < 0)
        return QString();
    for (qsizetype k = 0; k < body.size(); ++k) {
        if (k == guard)
            continue;
        const int d = fontDigit(body.at(k));
        if (d < 0)
            return QString();
        digits += QChar(u'0' + d);
    }
    const bool ean13 = digits.size() == 13 && guard == 6;
    const bool ean8 = digits.size() == 8 && guard == 4 && i == 0;
    return ean13 || ean8 ? digits : QString();
}

// "A" and the nine digits of the code 32 that six Code 39 characters encode in base 32.
QString code32Text(const QString& code39) {
    static const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTUVWXYZ");
    long long value = 0;
    for (QChar c : code39) {
        const qsizetype d = alphabet.indexOf(c);
        if (d < 0)
            return code39;
        value = value * 32 + d;
    }
    return QStringLiteral("A%1").arg(value, 9, 10, QLatin1Char('0'));
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

CReportBarcode CReportBarcode::FromFontText(const QString& format, const QString& fontText) {
    CReportBarcode barcode;
    int symbology = 0;
    if (format == QLatin1String("ean13")) {
        barcode.m_data = eanDigits(fontText);
        barcode.m_text = barcode.m_data;
        symbology = BARCODE_EANX_CHK; // the digits carry their check digit
        // Quiet zones of the standard: 11 and 7 modules for EAN-13, 7 and 7 for EAN-8.
        barcode.m_quietLeft = barcode.m_data.size() == 8 ? 7 : 11;
        barcode.m_quietRight = 7;
        barcode.m_kind = kindEAN;
    } else if (format == QLatin1String("code32")) {
        if (fontText.size() > 2 && fontText.startsWith(QLatin1Char('*')) && fontText.endsWith(QLatin1Char('*')))
            barcode.m_data = fontText.mid(1, fontText.size() - 2);
        barcode.m_text = code32Text(barcode.m_data);
        symbology = BARCODE_CODE39;
        barcode.m_quietLeft = barcode.m_quietRight = 10;
        barcode.m_kind = kindCode39;
    }
    // A text that draws no code keeps its kind: the box shows no bars and no text.
    CReportBarcode nothing;
    nothing.m_kind = barcode.m_kind;
    if (barcode.m_data.isEmpty())
        return nothing;
    // A code that cannot be encoded (a wrong check digit) shows its digits without bars, so
    // that the printed page still says what the value was.
    CReportBarcode refused = nothing;
    refused.m_data = barcode.m_data;
    refused.m_text = barcode.m_text;

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return refused;
    symbol->symbology = symbology;
    symbol->option_2 = 0; // Code 39 without a check character, as the font draws it
    const QByteArray data = barcode.m_data.toLatin1();
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    if (result >= ZINT_ERROR || symbol->rows < 1 || symbol->width < 1)
        return refused;
    barcode.m_modules = symbol->width;
    // The first row's modules, one bit each, lowest bit first.
    auto dark = [&symbol](int x) { return ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0; };
    for (int x = 0; x < symbol->width;) {
        if (!dark(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < symbol->width && dark(x))
            ++x;
        barcode.m_bars.append({start, x - start});
    }
    return barcode;
}

QList<QRectF> CReportBarcode::Bars(const QRectF& box, double textHeight, QRectF* textBox) const {
    QList<QRectF> bars;
    if (textBox)
        *textBox = QRectF();
    if (box.width() <= 0 || box.height() <= 0)
        return bars;
    if (!IsValid()) {
        // A refused code: its text alone, on the line the text would take below the bars.
        if (textBox && !m_text.isEmpty() && textHeight > 0)
            *textBox = QRectF(box.left(), box.bottom() - std::min(textHeight, box.height()), box.width(),
                              std::min(textHeight, box.height()));
        return bars;
    }
    const double module = box.width() / (m_quietLeft + m_modules + m_quietRight);
    double barHeight = box.height();
    if (textHeight > 0 && box.height() >= 2 * textHeight) {
        barHeight -= textHeight;
        if (textBox)
            *textBox = QRectF(box.left(), box.top() + barHeight, box.width(), textHeight);
    }
    const double left = box.left() + m_quietLeft * module;
    bars.reserve(m_bars.size());
    for (const Run& run : m_bars)
        bars.append(QRectF(left + run.start * module, box.top(), run.width * module, barHeight));
    return bars;
}
