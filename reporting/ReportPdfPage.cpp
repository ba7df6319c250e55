/*
 * Draws fills, lines and texts on one libharu page, in PDF points, and keeps the scale that turns
 * report units into them. The constructor works out both scales and the page height; the drawing
 * methods take points, so coordinates go through X and Y first. Font, size, leading and colours
 * live in the page itself: SetFont has to come before Text or Lines, which read the current font
 * from the page. A fill colour set for one call is put back at its end, so that the next element
 * finds the page as it was.
 */
#include "reporting/ReportPdfPage.h"

#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportExportText.h"
#include <QColor>
#include <hpdf.h>

namespace {

// QColor counts each channel from 0 to 255, libharu from 0 to 1: 51 becomes 0.2.
void setFill(HPDF_Page page, const QColor& color) {
    HPDF_Page_SetRGBFill(page, static_cast<HPDF_REAL>(color.red() / 255.0),
                         static_cast<HPDF_REAL>(color.green() / 255.0),
                         static_cast<HPDF_REAL>(color.blue() / 255.0));
}

// A text in the PDF's WIN1252; a tab is a blank, as the preview draws it (the PDF's font has no
// glyph for it).
QByteArray pdfText(const QString& text) {
    return ReportExportText::ToCp1252(
        text.contains(QLatin1Char('\t')) ? QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')) : text);
}

} // namespace

CReportPdfPage::CReportPdfPage(const CDorvoReportEx* report, HPDF_Page page)
    : m_report(report), m_page(page) {
    // The size the report holds counts only for the page it holds it for; for another page, or
    // with no report, libharu is asked.
    const bool known = report && report->GetPdfPage() == page;
    const double width = known ? report->GetPdfPageWidth() : HPDF_Page_GetWidth(page);
    m_height = known ? report->GetPdfPageHeight() : HPDF_Page_GetHeight(page);
    // A report page 2100 units wide on a page 595 points wide gives about 0.283 points a unit.
    // Without a positive report size the scale stays 1, which also avoids a division by zero.
    if (report && report->GetPageWidth() > 0)
        m_sx = width / report->GetPageWidth();
    if (report && report->GetPageHeight() > 0)
        m_sy = m_height / report->GetPageHeight();
}

void CReportPdfPage::Fill(double x1, double y1, double x2, double y2, const QColor& color) const {
    // The colour is set before the rectangle is begun, because libharu accepts no colour change
    // while a path is open.
    const HPDF_RGBColor saved = HPDF_Page_GetRGBFill(m_page);
    setFill(m_page, color);
    // PDF rectangles start at the lower left corner. With y upwards y1 is the upper edge, so y2 is
    // the origin and y1 - y2 the height: 700 and 680 give 20.
    HPDF_Page_Rectangle(m_page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y2),
                        static_cast<HPDF_REAL>(x2 - x1), static_cast<HPDF_REAL>(y1 - y2));
    HPDF_Page_Fill(m_page);
    HPDF_Page_SetRGBFill(m_page, saved.r, saved.g, saved.b);
}

void CReportPdfPage::Line(double x1, double y1, double x2, double y2) const {
    HPDF_Page_MoveTo(m_page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1));
    HPDF_Page_LineTo(m_page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2));
    HPDF_Page_Stroke(m_page);
}

bool CReportPdfPage::SetFont(const QString& fontId) const {
    if (fontId.isEmpty() || !m_report)
        return false;
    // On false the page keeps the font it had, so a caller that draws anyway writes in the
    // previous element's font.
    const CDorvoReportEx::CFontInfo* info = m_report->GetFontInfo(fontId);
    if (!info || !info->m_pPDFFont)
        return false;
    // Written only when it changes: the page keeps its font and size.
    const HPDF_REAL size = static_cast<HPDF_REAL>(info->m_nPointSize);
    if (HPDF_Page_GetCurrentFont(m_page) != info->m_pPDFFont || HPDF_Page_GetCurrentFontSize(m_page) != size)
        HPDF_Page_SetFontAndSize(m_page, info->m_pPDFFont, size);
    return true;
}

void CReportPdfPage::Text(double left, double top, double right, double bottom, const QString& text,
                          int align, const QColor& color) const {
    if (text.isEmpty())
        return;
    // Lines one line of the font apart (with no leading they would lie on one another).
    // The page keeps its leading and fill colour: each is written only when it changes.
    if (HPDF_Font font = HPDF_Page_GetCurrentFont(m_page)) {
        const double size = HPDF_Page_GetCurrentFontSize(m_page);
        // Font metrics are in thousandths of the size and the descent is negative, so subtracting
        // it adds: 750 and -250 at size 10 give a height of 10 points.
        const double height = (HPDF_Font_GetAscent(font) - HPDF_Font_GetDescent(font)) * size / 1000.0;
        SetLeading(height);
    }
    // Read before any change. With an invalid colour nothing is set, and the text takes the page's
    // current fill colour.
    const HPDF_RGBColor saved = HPDF_Page_GetRGBFill(m_page);
    HPDF_Page_BeginText(m_page);
    if (color.isValid())
        setFill(m_page, color);
    const QByteArray bytes = pdfText(text);
    HPDF_Page_TextRect(m_page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(top),
                       static_cast<HPDF_REAL>(right), static_cast<HPDF_REAL>(bottom), bytes.constData(),
                       static_cast<HPDF_TextAlignment>(align), nullptr);
    HPDF_Page_EndText(m_page);
    if (color.isValid())
        HPDF_Page_SetRGBFill(m_page, saved.r, saved.g, saved.b);
}

void CReportPdfPage::Lines(double left, double top, double right, const QStringList& lines, int align,
                           const QColor& color) const {
    // Without a current font there are no metrics to place a baseline with, so nothing is drawn.
    HPDF_Font font = HPDF_Page_GetCurrentFont(m_page);
    if (lines.isEmpty() || !font)
        return;
    const double size = HPDF_Page_GetCurrentFontSize(m_page);
    const double ascent = HPDF_Font_GetAscent(font) * size / 1000.0;
    const double height = (HPDF_Font_GetAscent(font) - HPDF_Font_GetDescent(font)) * size / 1000.0;
    const double room = right - left;
    const HPDF_RGBColor saved = HPDF_Page_GetRGBFill(m_page);
    HPDF_Page_BeginText(m_page);
    if (color.isValid())
        setFill(m_page, color);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray bytes = pdfText(lines[i]);
        // An empty line draws nothing, but its index still counts, so the lines below keep their
        // places.
        if (bytes.isEmpty())
            continue;
        double width = HPDF_Page_TextWidth(m_page, bytes.constData());
        double scale = 100;
        if (width > room && room > 0) {
            scale = 100 * room / width;
            width = room;
        }
        if (HPDF_Page_GetHorizontalScalling(m_page) != static_cast<HPDF_REAL>(scale))
            HPDF_Page_SetHorizontalScalling(m_page, static_cast<HPDF_REAL>(scale));
        const double x = align == 1 ? right - width : align == 2 ? left + (room - width) / 2 : left;
        // TextOut places the baseline, hence the ascent below the top. With top 700, ascent 7.5
        // and height 10 the baselines are 692.5, 682.5, 672.5.
        const double y = top - ascent - static_cast<double>(i) * height;
        HPDF_Page_TextOut(m_page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), bytes.constData());
    }
    // The scaling outlasts the text object, so it goes back to 100; otherwise texts drawn later on
    // the page would be narrowed too.
    if (HPDF_Page_GetHorizontalScalling(m_page) != 100)
        HPDF_Page_SetHorizontalScalling(m_page, 100);
    HPDF_Page_EndText(m_page);
    if (color.isValid())
        HPDF_Page_SetRGBFill(m_page, saved.r, saved.g, saved.b);
}

void CReportPdfPage::SetLeading(double leading) const {
    // Narrowed to libharu's type before the comparison: a double such as 9.1 differs from its
    // stored float and would be written again at every call.
    const HPDF_REAL value = static_cast<HPDF_REAL>(leading);
    if (HPDF_Page_GetTextLeading(m_page) != value)
        HPDF_Page_SetTextLeading(m_page, value);
}
