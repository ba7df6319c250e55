#pragma once
// The bars of a barcode that a report text box shows: the values written in the barcode-font
// formats ("ean13": EAN-13, EAN-8 or UPC-A as EAN-13; "code32": the pharmaceutical code 32 as
// Code 39) are drawn as bars, encoded by libzint from the code itself, so that they print on
// every device without a barcode font. The bars are kept as runs of modules and laid out in
// any box: the drawing, the preview and the PDF use the same geometry.
#include <QList>
#include <QRectF>
#include <QString>

class CReportBarcode {
public:
    enum EKind { kindNone = 0, kindEAN = 1, kindCode39 = 2 };

    CReportBarcode() = default;

    // The barcode that a value written in the format draws (the font text of
    // CEANCode::StrToEAN13FontStr or CCode32::StrToCode39FontStr): kind none for another
    // format; not valid (no bars) for a text that draws nothing (no text either) or a code
    // libzint refuses (a wrong check digit: its text stays, to be shown without bars).
    static CReportBarcode FromFontText(const QString& format, const QString& fontText);

    EKind GetKind() const { return m_kind; }
    bool IsValid() const { return m_kind != kindNone && m_modules > 0; }
    // The data encoded: the EAN digits, or the Code 39 characters.
    const QString& GetData() const { return m_data; }
    // The human-readable text: the EAN digits, or "A" and the nine digits of the code 32.
    const QString& GetText() const { return m_text; }

    // The bars laid out in the box (x to the right, y downwards, the box's units): the code
    // and its quiet zones fill the width; the bars take the height, less `textHeight` at the
    // bottom for the human-readable text when the box is at least twice that high (then
    // `textBox`, when given, receives that line; else it is empty). A refused code has no
    // bars; its text line is the box's bottom line.
    QList<QRectF> Bars(const QRectF& box, double textHeight, QRectF* textBox = nullptr) const;

private:
    struct Run {
        int start;
        int width;
    };
    EKind m_kind = kindNone;
    QString m_data;
    QString m_text;
    QList<Run> m_bars;
    int m_modules = 0; // the symbol's width in modules
    int m_quietLeft = 0;
    int m_quietRight = 0;
};
