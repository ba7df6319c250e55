/*
 * Reads a framed box from a template element and renders it to a device context, an HTML stream or
 * a PDF page. Load fills the label, colours and side flags, and the three output methods then read
 * those members without changing them. Draw works on the rectangle from DrawnRect, where y grows
 * upwards, while both exports start from m_rect plus m_nRowTop, where y grows downwards. The
 * string members decide whether a background or label appears at all; the parsed colours only say
 * how it looks. Derived boxes call these methods first and put their own content on top.
 */
#include "reporting/CDRRectangleEx.h"

#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/CTemplateValue.h"
#include "reporting/ReportExportText.h"
#include "reporting/ReportPdfPage.h"
#include <QIODevice>
#include <hpdf.h>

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
    // With "labelfont" as "_default_" and "font" as "title" the label uses "title"; with both
    // "_default_" the id stays and is looked up as a style of that name.
    if (m_strLabelFont == CDorvoReportEx::strDefaultFontId) {
        const QString font = attribute("font");
        if (font != CDorvoReportEx::strDefaultFontId)
            m_strLabelFont = font;
    }
    m_strBackground = attribute("bgcolor");
    if (m_pReport)
        m_pReport->CheckForParam(m_strBackground);
    // An empty text leaves the white default in m_crBackground, but nothing is painted with it:
    // Draw and ExportPDF test m_strBackground, not the colour. Code that sets only the colour
    // after loading gets no background.
    if (!m_strBackground.isEmpty())
        m_crBackground = CTemplateValue::Color(m_strBackground);
    m_strColor = attribute("color");
    if (m_pReport)
        m_pReport->CheckForParam(m_strColor);
    if (!m_strColor.isEmpty())
        m_crColor = CTemplateValue::Color(m_strColor);
    // FlagNo gives false for "no", so a missing attribute keeps the side. The flags are only ever
    // cleared here, so loading again into the same object does not turn a side back on.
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
    // The fill stays one unit inside the frame. As y grows upwards, the top goes down by
    // subtracting: a box from -100 to -200 is filled from -101 to -199.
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
    // Without a report, a font id or a matching style the label is drawn in whatever font the
    // device context already holds, and nothing has to be put back afterwards.
    CFont* font = !m_strLabelFont.isEmpty() && m_pReport ? m_pReport->GetStyle(m_strLabelFont) : nullptr;
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    // A strip 45 units high, from 5 to 50 below the top side and 10 in from the left and right.
    // Its height does not depend on the box.
    CRect box(r.left + 10, r.top - 5, r.right - 10, r.top - 50);
    dc->DrawText(m_strLabel, box, DT_TOP | DT_LEFT);
    if (font)
        dc->SelectObject(previous);
}

// The copy constructor is protected, so copies of an element are made through here. A derived
// class has to override this, or its copy would be cut down to a plain rectangle.
CDRElementEx* CDRRectangleEx::Clone() const {
    return new CDRRectangleEx(*this);
}

void CDRRectangleEx::ExportHTML(QIODevice* file, int y, int) {
    using ReportExportText::Centimetres;
    // Only a colour that parses goes into the style: a text from a parameter or a column is
    // never written as it is.
    const QString colour = ReportExportText::HtmlColour(m_strBackground);
    const QString background = colour.isEmpty() ? QString() : QStringLiteral("background-color: %1; ").arg(colour);
    const int top = m_rect.top + m_nRowTop + y;
    // The four single arg calls use up %1 to %4, so the last call fills %5 to %9 in one pass. A
    // new placeholder must keep this numbering, because each single arg replaces the lowest number
    // left.
    QString html = QStringLiteral("<div style='position: absolute; border-color: #000000; border-style: solid; "
                                  "border-top-width: %1px; border-bottom-width: %2px; border-left-width: %3px; "
                                  "border-right-width: %4px; %5top: %6cm; left: %7cm; width: %8cm; height: %9cm;'>"
                                  "</div>\n")
                       .arg(m_bBorderTop ? 1 : 0)
                       .arg(m_bBorderBottom ? 1 : 0)
                       .arg(m_bBorderLeft ? 1 : 0)
                       .arg(m_bBorderRight ? 1 : 0)
                       .arg(background, Centimetres(top), Centimetres(m_rect.left),
                            Centimetres(m_rect.right - m_rect.left), Centimetres(m_rect.bottom - m_rect.top));
    file->write(ReportExportText::ToCp1252(html));
    if (m_strLabel.isEmpty())
        return;
    // A style id such as "big_title" becomes the class "big-title". The style sheet has to spell
    // its classes the same way, and the text box export makes the same change.
    QString cssClass = m_strLabelFont;
    cssClass.replace(QLatin1Char('_'), QLatin1Char('-'));
    // The label is a sibling of the box, not its child, so its position is also counted from the
    // page. The offsets are those of Draw: 10 from each side, 5 from the top, 45 high.
    html = QStringLiteral("<div class='%1' style='position: absolute; top: %2cm; left: %3cm; width: %4cm; height: "
                          "%5cm;'>%6</div>\n")
               .arg(ReportExportText::HtmlEscaped(cssClass), Centimetres(top + 5), Centimetres(m_rect.left + 10),
                    Centimetres(m_rect.right - m_rect.left - 20), Centimetres(45),
                    ReportExportText::HtmlEscaped(m_strLabel));
    file->write(ReportExportText::ToCp1252(html));
}

void CDRRectangleEx::ExportPDF(HPDF_Doc, HPDF_Page page) {
    const CReportPdfPage pdf(m_pReport, page);
    pdf.SetLeading(0);
    const double top = pdf.Y(m_rect.top + m_nRowTop);
    const double bottom = pdf.Y(m_rect.bottom + m_nRowTop);
    const double left = pdf.X(m_rect.left);
    const double right = pdf.X(m_rect.right);
    // The background goes down before the sides, since it reaches to the very edges here and would
    // cover lines drawn earlier.
    if (!m_strBackground.isEmpty())
        pdf.Fill(left, top, right, bottom, m_crBackground);
    if (m_bBorderTop)
        pdf.Line(left, top, right, top);
    if (m_bBorderBottom)
        pdf.Line(left, bottom, right, bottom);
    if (m_bBorderLeft)
        pdf.Line(left, top, left, bottom);
    if (m_bBorderRight)
        pdf.Line(right, top, right, bottom);
    if (m_strLabel.isEmpty())
        return;
    pdf.SetFont(m_strLabelFont);
    pdf.Text(pdf.X(m_rect.left + 10), pdf.Y(m_rect.top + m_nRowTop + 5), pdf.X(m_rect.right - 10),
             pdf.Y(m_rect.bottom + m_nRowTop - 50), m_strLabel, HPDF_TALIGN_LEFT, QColor());
}
