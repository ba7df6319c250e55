/*
 * Places a text or a barcode inside a framed box and writes it to a device context, CSV, HTML or
 * PDF. Load reads the layout attributes, but the text itself comes through m_strText or SetBarcode
 * and must be set before output. GetText turns the stored text into what the current page shows,
 * so its result changes with the report's page and page count, and the report has to know both by
 * then. Draw and the HTML and PDF exports let the base class render the frame first and then add
 * the content.
 */
#include "reporting/CDRTextBoxEx.h"

#include "platform/CDC.h"
#include "platform/CFont.h"
#include "reporting/CDorvoReportEx.h"

#include "reporting/ReportExportText.h"
#include "reporting/ReportPdfPage.h"
#include <QFontMetricsF>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <hpdf.h>

namespace {

// Pads with zeros to at least two digits: 7 gives "07", and a longer number is not cut.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dateText(const COleDateTime& t) {
    return twoDigits(t.GetDay()) + QLatin1Char('-') + twoDigits(t.GetMonth()) + QLatin1Char('-') +
           QStringLiteral("%1").arg(t.GetYear(), 4, 10, QLatin1Char('0'));
}

QString timeText(const COleDateTime& t) {
    return twoDigits(t.GetHour()) + QLatin1Char(':') + twoDigits(t.GetMinute()) + QLatin1Char(':') +
           twoDigits(t.GetSecond());
}

} // namespace

// Measured in m_rect's own coordinates; the row top and page offset are added by the callers. With
// both sides drawn and no margins, a box from 100 to 500 across has content from 103 to 497. With
// a top side and a label, a top of 200 becomes 233.
CRect CDRTextBoxEx::GetRect() const {
    return CRect(m_rect.left + (m_bBorderLeft ? 3 : 0) + m_nMarginLeft,
                 m_rect.top + (m_bBorderTop ? 3 : 0) + (m_strLabel.isEmpty() ? 0 : 30) + m_nMarginTop,
                 m_rect.right - (m_bBorderRight ? 3 : 0) - m_nMarginRight,
                 m_rect.bottom - (m_bBorderBottom ? 3 : 0) - m_nMarginBottom);
}

// Content from 103 to 497 gives back a box from 100 to 500. The sides, the label and the margins
// must already have their final values: changing one later moves the content, not the box.
void CDRTextBoxEx::SetRect(const CRect& r) {
    m_rect.left = r.left - (m_bBorderLeft ? 3 : 0) - m_nMarginLeft;
    m_rect.top = r.top - (m_bBorderTop ? 3 : 0) - (m_strLabel.isEmpty() ? 0 : 30) - m_nMarginTop;
    m_rect.right = r.right + (m_bBorderRight ? 3 : 0) + m_nMarginRight;
    m_rect.bottom = r.bottom + (m_bBorderBottom ? 3 : 0) + m_nMarginBottom;
}

bool CDRTextBoxEx::Load(const xercesc::DOMElement* node, int x, int y) {
    CDRRectangleEx::Load(node, x, y);
    auto attribute = [node](const char* name) {
        return CDorvoReportEx::GetAttributeValue(node, QString::fromLatin1(name));
    };
    m_strFont = attribute("font");
    const QString multiline = attribute("multiline");
    // A missing or unknown value loads as multilineYes, although a box that was never loaded
    // starts as multilineNo.
    m_nMultiline = multiline == QLatin1String("no")          ? multilineNo
                   : multiline == QLatin1String("autoysize") ? multilineAutoYSize
                                                             : multilineYes;
    const QString align = attribute("align");
    m_nAlign = align == QLatin1String("right")    ? alignRight
               : align == QLatin1String("center") ? alignCenter
                                                  : alignLeft;
    const QString valign = attribute("valign");
    m_nVAlign = valign == QLatin1String("top")       ? valignTop
                : valign == QLatin1String("vcenter") ? valignCenter
                                                     : valignBottom;
    const QString special = attribute("special");
    m_nSpecial = special == QLatin1String("lastpage")          ? specialLastPage
                 : special == QLatin1String("pagenum")         ? specialPageNum
                 : special == QLatin1String("pagecount")       ? specialPageCount
                 : special == QLatin1String("currentdate")     ? specialCurrentDate
                 : special == QLatin1String("currenttime")     ? specialCurrentTime
                 : special == QLatin1String("currentdatetime") ? specialCurrentDateTime
                                                               : specialNone;
    return true;
}

QString CDRTextBoxEx::GetText(bool keepBreaks) const {
    QString text = m_strText;
    // The page is counted from 0 and shown from 1. Without a report both page and count are 0, so
    // a last-page text comes out empty.
    const int page = m_pReport ? m_pReport->GetCurPage() : 0;
    const int count = m_pReport ? m_pReport->GetPageCount() : 0;
    // The "current" date and time are the report's time stamp, not the clock, so they stay the
    // same on every page however long the output takes.
    const COleDateTime start = m_pReport ? m_pReport->GetTimeStamp() : COleDateTime();
    switch (m_nSpecial) {
    case specialPageNum:
        text = QString::number(page + 1);
        break;
    case specialPageCount:
        text = QString::number(count);
        break;
    case specialCurrentDate:
        text = dateText(start);
        break;
    case specialCurrentTime:
        text = timeText(start);
        break;
    case specialCurrentDateTime:
        text = dateText(start) + QLatin1Char(' ') + timeText(start);
        break;
    case specialLastPage:
        // With 5 pages only page index 4 passes and shows its own text; on the others the result
        // is empty before any reference is looked at.
        if (page != count - 1)
            return QString();
        break;
    default:
        break;
    }
    static const QString token = QStringLiteral("@_report");
    // Each pass replaces every occurrence of one reference, and the inserted digits and dates hold
    // no token, so the loop ends. "startdatetime" must be tested before "startdate", which is its
    // beginning: otherwise it would turn into the date followed by "time". The bare token is
    // removed only when no known reference is left, so "@_report.foo" ends as ".foo".
    while (text.contains(token)) {
        if (text.contains(QLatin1String("@_report.pagecount")))
            text.replace(QLatin1String("@_report.pagecount"), QString::number(count));
        else if (text.contains(QLatin1String("@_report.pagenum")))
            text.replace(QLatin1String("@_report.pagenum"), QString::number(page + 1));
        else if (text.contains(QLatin1String("@_report.startdatetime")))
            text.replace(QLatin1String("@_report.startdatetime"),
                         dateText(start) + QLatin1Char(' ') + timeText(start));
        else if (text.contains(QLatin1String("@_report.startdate")))
            text.replace(QLatin1String("@_report.startdate"), dateText(start));
        else if (text.contains(QLatin1String("@_report.starttime")))
            text.replace(QLatin1String("@_report.starttime"), timeText(start));
        else
            text.remove(token);
    }
    if (!keepBreaks) {
        // Dropping the carriage returns first makes a "\r\n" pair a single blank instead of two
        // characters.
        text.remove(QLatin1Char('\r'));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return text;
}

// m_strText stays as it is. Draw and ExportPDF switch to the bars and the barcode's own text,
// while ExportCSV and ExportHTML go on writing GetText, so a caller has to set both.
void CDRTextBoxEx::SetBarcode(const QString& format, const QString& fontText) {
    m_barcode = CReportBarcode::FromFontText(format, fontText);
}

// The height is 0 without a report, without a style of that name, or when the style's font has not
// been created.
double CDRTextBoxEx::FontHeight() const {
    const CFont* font = m_pReport ? m_pReport->GetStyle(m_strFont) : nullptr;
    return font && font->IsCreated() ? QFontMetricsF(font->GetQFont()).height() : 0.0;
}

// Draw and ExportPDF both take their bars from here, so screen and PDF share one layout and differ
// only in how they map it.
QList<QRectF> CDRTextBoxEx::BarcodeBars(QRectF* textBox) const {
    const CRect r = GetRect();
    const QRectF box(r.left, r.top + m_nRowTop, r.right - r.left, r.bottom - r.top);
    return m_barcode.Bars(box, FontHeight(), textBox);
}

void CDRTextBoxEx::Draw(CDC* dc, int x, int y) {
    CDRRectangleEx::Draw(dc, x, y);
    const CRect content = GetRect();
    // The signs are turned because the device context's y grows upwards: a content top of 233 in a
    // row at 100, with y 0, is drawn at -333.
    CRect r(content.left + x, -(content.top + m_nRowTop + y), content.right + x,
            -(content.bottom + m_nRowTop + y));

    CFont* font = m_pReport ? m_pReport->GetStyle(m_strFont) : nullptr;
    CFont* previousFont = font ? dc->SelectObject(font) : nullptr;
    // Both colours are saved even when neither is changed, as they are put back unconditionally at
    // the end. The next element then starts from the same state.
    const QColor previousBackground = dc->GetBkColor();
    const QColor previousText = dc->GetTextColor();
    if (!m_strBackground.isEmpty())
        dc->SetBkColor(m_crBackground);
    if (!m_strColor.isEmpty())
        dc->SetTextColor(m_crColor);

    if (m_barcode.GetKind() != CReportBarcode::kindNone) {
        QRectF textBox;
        const QColor ink = m_strColor.isEmpty() ? QColor(Qt::black) : m_crColor;
        for (QRectF bar : BarcodeBars(&textBox)) {
            // The offset is added while y still grows downwards, and only then is the bar flipped.
            // A bar at 333 with height 50 becomes one from -333 to -383, hence the negative
            // height.
            bar.translate(x, y);
            dc->FillSolidRect(QRectF(bar.left(), -bar.top(), bar.width(), -bar.height()), ink);
        }
        if (!textBox.isEmpty()) {
            textBox.translate(x, y);
            // Rounding the bottom up keeps the last part of a unit within the line: 400.3 becomes
            // -401, where a plain cast would give -400.
            CRect line(static_cast<int>(textBox.left()), -static_cast<int>(textBox.top()),
                       static_cast<int>(textBox.right()), -static_cast<int>(std::ceil(textBox.bottom())));
            dc->DrawText(m_barcode.GetText(), line, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        }
    } else {
        const QString text = GetText(m_nMultiline != multilineNo);
        UINT flags = 0;
        if (m_nMultiline == multilineNo) {
            flags = DT_SINGLELINE;
        } else if (m_nMultiline == multilineYes) {
            // The measuring call works on a copy, so r keeps the full box whatever that call does
            // to its rectangle.
            CRect measured = r;
            const int height = dc->DrawText(text, measured, m_nAlign | m_nVAlign | 0x2c10);
            // The text block is moved down within the box; a text taller than the box starts
            // at its top and is cut at its bottom.
            const int room = std::max(0, (r.top - r.bottom) - height);
            // In a box 200 high, a text of 80 leaves a room of 120: bottom alignment lowers the
            // top by 120, centring by 60. r.bottom stays put, which keeps the text clipped to the
            // box.
            if (m_nVAlign == valignBottom)
                r.top -= room;
            else if (m_nVAlign == valignCenter)
                r.top -= room / 2;
            flags = DT_WORDBREAK;
        } else {
            // A box of this kind is not measured and its text is not shifted, so it starts at the
            // top of the content.
            flags = DT_WORDBREAK;
        }
        // The alignment values go in directly as draw flags: 1 and 2 are DT_CENTER and DT_RIGHT, 4
        // and 8 are DT_VCENTER and DT_BOTTOM. Renumbering the enums would break the alignment. In
        // the Windows API the two vertical flags work on single lines only, so wrapped text is
        // moved by hand above.
        dc->DrawText(text, r, m_nVAlign | m_nAlign | flags | 0x2800);
    }

    if (font)
        dc->SelectObject(previousFont);
    dc->SetBkColor(previousBackground);
    dc->SetTextColor(previousText);
}

CDRElementEx* CDRTextBoxEx::Clone() const {
    return new CDRTextBoxEx(*this);
}

void CDRTextBoxEx::ExportCSV(QIODevice* file, char separator) {
    QByteArray cell =
        ReportExportText::ToCp1252(ReportExportText::CsvValue(GetText(true), QLatin1Char(separator)));
    // The separator follows every cell, the last one of a row included, and no line end is written
    // here.
    cell.append(separator);
    file->write(cell);
}

void CDRTextBoxEx::ExportHTML(QIODevice* file, int y, int flag) {
    using ReportExportText::Centimetres;
    CDRRectangleEx::ExportHTML(file, y, flag);
    // The cell is set inside the sides only. The inner margins are not taken off, so this is not
    // the rectangle of GetRect.
    int top = m_rect.top + m_nRowTop + y + (m_bBorderTop ? 3 : 0) + (m_strLabel.isEmpty() ? 0 : 20);
    const int bottom = m_rect.bottom + m_nRowTop + y - (m_bBorderBottom ? 3 : 0);
    const int left = m_rect.left + (m_bBorderLeft ? 3 : 0);
    const int right = m_rect.right - (m_bBorderRight ? 3 : 0);
    QString text = GetText(m_nMultiline != multilineNo);
    text.remove(QLatin1Char('\r'));
    // Only the frame is written then, for example for a last-page text on an earlier page.
    if (text.isEmpty())
        return;
    // Escaping has to come before the next two replacements, or the "<" of the line breaks and the
    // "&" of the euro entity would be escaped as well.
    text = ReportExportText::HtmlEscaped(text);
    text.replace(QLatin1Char('\n'), QLatin1String("<br/>\n"));
    text.replace(QChar(0x20AC), QLatin1String("&euro;"));
    QString cssClass = m_strFont;
    cssClass.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString align = m_nAlign == alignCenter  ? QStringLiteral("center")
                          : m_nAlign == alignRight ? QStringLiteral("right")
                                                   : QStringLiteral("left");
    const QString valign = m_nVAlign == valignTop      ? QStringLiteral("top")
                           : m_nVAlign == valignCenter ? QStringLiteral("middle")
                                                       : QStringLiteral("bottom");
    const QString box =
        QStringLiteral("top: %1cm; left: %2cm; width: %3cm; height: %4cm;")
            .arg(Centimetres(top), Centimetres(left), Centimetres(right - left), Centimetres(bottom - top));
    // %1 stands twice, so the div and its cell get the same box. All values go in with one arg
    // call, so a text that itself contains "%1" is written as it is and not taken for a
    // placeholder.
    const QString html =
        QStringLiteral(
            "<div style='position: absolute; %1'><table summary='' border='0' cellpadding='0' "
            "cellspacing='0' width='100%'><tr><td class='%2' style='text-align: %3; %1' valign='%4'>%5"
            "</td></tr></table></div>\n")
            .arg(box, ReportExportText::HtmlEscaped(cssClass), align, valign, text);
    file->write(ReportExportText::ToCp1252(html));
}

void CDRTextBoxEx::ExportPDF(HPDF_Doc pdf, HPDF_Page page) {
    CDRRectangleEx::ExportPDF(pdf, page);
    const CReportPdfPage map(m_pReport, page);
    const int align = m_nAlign == alignCenter  ? HPDF_TALIGN_CENTER
                      : m_nAlign == alignRight ? HPDF_TALIGN_RIGHT
                                               : HPDF_TALIGN_LEFT;
    const double left = map.X(m_rect.left + m_nMarginLeft);
    const double right = map.X(m_rect.right - m_nMarginRight);
    const double top = map.Y(m_rect.top + m_nRowTop + m_nMarginTop + (m_strLabel.isEmpty() ? 0 : 40));
    const double bottom = map.Y(m_rect.bottom + m_nRowTop - m_nMarginBottom);
    if (!m_strBackground.isEmpty())
        map.Fill(left, top, right, bottom, m_crBackground);
    map.SetFont(m_strFont);
    const QColor color = m_strColor.isEmpty() ? QColor() : m_crColor;
    if (m_barcode.GetKind() != CReportBarcode::kindNone) {
        QRectF textBox;
        // Without a colour in the template, color is an invalid QColor. The bars then get black,
        // as in Draw.
        const QColor ink = color.isValid() ? color : QColor(Qt::black);
        // The bars already include the row top, so it must not be added again as it is for the
        // text rectangle above.
        for (const QRectF& bar : BarcodeBars(&textBox))
            map.Fill(map.X(bar.left()), map.Y(bar.top()), map.X(bar.right()), map.Y(bar.bottom()), ink);
        if (!textBox.isEmpty())
            map.Text(map.X(textBox.left()), map.Y(textBox.top()), map.X(textBox.right()),
                     map.Y(textBox.bottom()), m_barcode.GetText(), HPDF_TALIGN_CENTER, color);
        return;
    }
    // The lines the layout made (a box that grows grew by them), not the PDF font's own wrap,
    // which breaks elsewhere and cuts what no longer fits the box.
    const QString text = GetText(m_nMultiline != multilineNo);
    QStringList lines;
    // A single-line text goes out whole, without wrapping. A multi-line one needs the report to
    // lay it out, so without a report the list stays empty.
    if (m_nMultiline == multilineNo)
        lines << text;
    else if (m_pReport)
        lines = m_pReport->LayoutLines(text, m_strFont, GetRect().Width()); // the width Draw wraps at
    map.Lines(left, top, right, lines, align, color);
}
