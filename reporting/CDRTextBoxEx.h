#pragma once
// A text in a framed box ("text", "data" and "expression" elements): its font from the
// report's font table, alignment, vertical alignment, one or several lines, and the special
// values filled in when it is drawn (page number, page count, the report's start date and
// time, last page only, and the "@_report." references). A value written in a barcode format
// ("ean13", "code32") is drawn as bars.
#include "reporting/CDRRectangleEx.h"
#include "reporting/CReportBarcode.h"
#include <QString>

class CDRTextBoxEx : public CDRRectangleEx {
public:
    enum EAlign { alignLeft = 0, alignCenter = 1, alignRight = 2 };
    enum EVAlign { valignTop = 0, valignCenter = 4, valignBottom = 8 };
    enum EMultiline { multilineNo = 0, multilineYes = 1, multilineAutoYSize = 2 };
    enum ESpecial {
        specialNone = 0,
        specialPageNum = 1,
        specialPageCount = 2,
        specialCurrentDate = 3,
        specialCurrentTime = 4,
        specialCurrentDateTime = 5,
        specialLastPage = 8,
    };

    CDRTextBoxEx() = default;

    // The content rectangle: the box less 3 for each side that is drawn, 30 more at the top
    // for a label, and the inner margins. SetRect is its inverse.
    CRect GetRect() const override;
    void SetRect(const CRect& rect) override;
    // The box (its result is not used), then "font", "multiline" ("no" 0, "autoysize" 2,
    // else 1), "align" ("right" 2, "center" 1, else 0), "valign" ("top" 0, "vcenter" 4, else
    // 8) and "special". Always true.
    bool Load(const xercesc::DOMElement* node, int x, int y) override;
    // The box, then the text (or the bars of a barcode) in the content rectangle, clipped to it.
    void Draw(CDC* dc, int x, int y) override;
    CDRElementEx* Clone() const override;
    // CSV: the text on one line, each separator a blank, then the separator. HTML: the box,
    // then the text ("&", "<", ">" escaped, line feeds "<br/>", the euro sign "&euro;") in a
    // cell inside the sides. PDF: the box, then the text (or the bars) in the rectangle
    // inside the margins.
    void ExportCSV(QIODevice* file, char separator) override;
    void ExportHTML(QIODevice* file, int y, int flag) override;
    void ExportPDF(HPDF_Doc pdf, HPDF_Page page) override;

    // The text as shown on the report's current page: the special value, the "@_report."
    // references resolved; without line breaks (carriage returns dropped, line feeds as
    // blanks) unless keepBreaks.
    QString GetText(bool keepBreaks) const;

    // Shows the value (written in the format) as bars when the format is a barcode's.
    void SetBarcode(const QString& format, const QString& fontText);
    const CReportBarcode& GetBarcode() const { return m_barcode; }
    // The bars of the barcode in page units (y downwards, the row top applied), and the line
    // of its human-readable text (empty when the box is too low for it).
    QList<QRectF> BarcodeBars(QRectF* textBox = nullptr) const;

    QString m_strFont;
    QString m_strText;
    int m_nAlign = alignLeft;
    int m_nVAlign = valignBottom;
    int m_nMultiline = multilineNo;
    int m_nSpecial = specialNone;

protected:
    CDRTextBoxEx(const CDRTextBoxEx&) = default;

private:
    // The height of the box's font, for the barcode's text line.
    double FontHeight() const;

    CReportBarcode m_barcode;
};
