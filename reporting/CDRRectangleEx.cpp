#include "reporting/CDRRectangleEx.h"

#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/CTemplateValue.h"

bool CDRRectangleEx::Load(const xercesc::DOMElement* node, int x, int y) {
    if (!CDRElementEx::Load(node, x, y))
        return false;
    auto attribute = [node](const char* name) {
        return CDorvoReportEx::GetAttributeValue(node, QString::fromLatin1(name));
    };
    m_strLabel = attribute("label");
    if (m_pReport)
        m_pReport->CheckForParam(m_strLabel);
    m_strLabelFont = attribute("labelfont");
    if (m_strLabelFont == CDorvoReportEx::strDefaultFontId) {
        const QString font = attribute("font");
        if (font != CDorvoReportEx::strDefaultFontId)
            m_strLabelFont = font;
    }
    m_strBackground = attribute("bgcolor");
    if (m_pReport)
        m_pReport->CheckForParam(m_strBackground);
    if (!m_strBackground.isEmpty())
        m_crBackground = CTemplateValue::Color(m_strBackground);
    m_strColor = attribute("color");
    if (m_pReport)
        m_pReport->CheckForParam(m_strColor);
    if (!m_strColor.isEmpty())
        m_crColor = CTemplateValue::Color(m_strColor);
    if (!CTemplateValue::FlagNo(attribute("btop")))
        m_bBorderTop = false;
    if (!CTemplateValue::FlagNo(attribute("bbottom")))
        m_bBorderBottom = false;
    if (!CTemplateValue::FlagNo(attribute("bleft")))
        m_bBorderLeft = false;
    if (!CTemplateValue::FlagNo(attribute("bright")))
        m_bBorderRight = false;
    return true;
}

void CDRRectangleEx::Draw(CDC* dc, int x, int y) {
    const CRect r = DrawnRect(x, y);
    if (!m_strBackground.isEmpty())
        dc->FillSolidRect(CRect(r.left + 1, r.top - 1, r.right - 1, r.bottom + 1), m_crBackground);
    if (m_bBorderTop) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
    }
    if (m_bBorderBottom) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.right, r.bottom);
    }
    if (m_bBorderLeft) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.left, r.bottom);
    }
    if (m_bBorderRight) {
        dc->MoveTo(r.right, r.top);
        dc->LineTo(r.right, r.bottom);
    }
    if (m_strLabel.isEmpty())
        return;
    CFont* font = !m_strLabelFont.isEmpty() && m_pReport ? m_pReport->GetStyle(m_strLabelFont) : nullptr;
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    CRect box(r.left + 10, r.top - 5, r.right - 10, r.top - 50);
    dc->DrawText(m_strLabel, box, DT_TOP | DT_LEFT);
    if (font)
        dc->SelectObject(previous);
}

CDRElementEx* CDRRectangleEx::Clone() const {
    return new CDRRectangleEx(*this);
}
