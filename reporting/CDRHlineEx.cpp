/*
 * Draws a horizontal line on a device context or a PDF page, using only the top edge of the
 * rectangle, so its height has no effect.
 */
#include "reporting/CDRHlineEx.h"

#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPdfPage.h"

void CDRHlineEx::Draw(CDC* dc, int x, int y) {
    const CRect r = DrawnRect(x, y);
    // Without a report there is no pen to fetch, so the context's current pen is used and nothing
    // needs restoring.
    const bool own = m_nPen != -1 && m_pReport;
    QPen previous;
    if (own)
        previous = dc->SelectPen(m_pReport->GetPen(m_nPen));
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    if (own)
        dc->SelectPen(previous);
}

CDRElementEx* CDRHlineEx::Clone() const {
    return new CDRHlineEx(*this);
}

void CDRHlineEx::ExportPDF(HPDF_Doc, HPDF_Page page) {
    const CReportPdfPage pdf(m_pReport, page);
    const double y = pdf.Y(m_rect.top + m_nRowTop);
    pdf.Line(pdf.X(m_rect.left), y, pdf.X(m_rect.right), y);
}
