#include "reporting/CDRHlineEx.h"

#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"

void CDRHlineEx::Draw(CDC* dc, int x, int y) {
    const CRect r = DrawnRect(x, y);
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
