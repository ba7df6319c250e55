/*
 * Supplies the geometry shared by report elements: Load reads the rectangle and margins from the
 * template node, and DrawnRect turns the rectangle into device coordinates. Drawing and the
 * exports are empty here, for derived classes to fill in.
 */
#include "reporting/CDRElementEx.h"

#include "reporting/CDorvoReportEx.h"
#include "reporting/CTemplateValue.h"

CDRElementEx::~CDRElementEx() = default;

bool CDRElementEx::Load(const xercesc::DOMElement* node, int x, int y) {
    auto integer = [node](const char* name) {
        return CTemplateValue::Integer(CDorvoReportEx::GetAttributeValue(node, QString::fromLatin1(name)));
    };
    const int width = integer("width");
    const int height = integer("height");
    m_rect.left = integer("left");
    m_rect.top = integer("top");
    m_rect.right = width > 0 ? m_rect.left + width : integer("right");
    m_rect.bottom = height > 0 ? m_rect.top + height : integer("bottom");
    // Right and bottom are settled before the offsets, so an offset moves the rectangle without
    // resizing it: left 100, width 50 and x 20 give 120 to 170.
    if (x > 0) {
        m_rect.left += x;
        m_rect.right += x;
    }
    if (y > 0) {
        m_rect.top += y;
        m_rect.bottom += y;
    }
    m_nMarginTop = static_cast<short>(integer("mtop"));
    m_nMarginLeft = static_cast<short>(integer("mleft"));
    m_nMarginBottom = static_cast<short>(integer("mbottom"));
    m_nMarginRight = static_cast<short>(integer("mright"));
    return true;
}

void CDRElementEx::Draw(CDC*, int, int) {}

// The copy points to the same report and group. A derived class has to override this, or its clone
// is a plain CDRElementEx.
CDRElementEx* CDRElementEx::Clone() const {
    return new CDRElementEx(*this);
}

void CDRElementEx::ExportCSV(QIODevice*, char) {}

void CDRElementEx::ExportHTML(QIODevice*, int, int) {}

void CDRElementEx::ExportPDF(HPDF_Doc, HPDF_Page) {}

CRect CDRElementEx::DrawnRect(int x, int y) const {
    // A top of 100 in a row at 200, with y 0, becomes -300.
    return CRect(m_rect.left + x, -(m_rect.top + m_nRowTop + y), m_rect.right + x,
                 -(m_rect.bottom + m_nRowTop + y));
}
