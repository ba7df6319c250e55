#pragma once
// A framed box: each side drawn unless turned off, an optional background, and an optional
// label drawn inside its top. The base of pictures and text boxes, whose text colour it keeps.
#include "reporting/CDRElementEx.h"
#include <QColor>
#include <QString>

class CDRRectangleEx : public CDRElementEx {
public:
    CDRRectangleEx() = default;

    // The geometry, then "label" (references resolved), "labelfont" ("_default_" means the
    // element's "font" unless that is "_default_" too), "bgcolor" and "color" (references
    // resolved; applied only when not empty), and "btop", "bbottom", "bleft", "bright" (only
    // "no" turns a side off).
    bool Load(const xercesc::DOMElement* node, int x, int y) override;
    // The background inside the frame, the sides that are on (current pen), the label.
    void Draw(CDC* dc, int x, int y) override;
    CDRElementEx* Clone() const override;
    // HTML: the framed box (absolute, centimetres, y moved down by `y`) and the label in its
    // font's class; PDF: background, sides and label.
    void ExportHTML(QIODevice* file, int y, int flag) override;
    void ExportPDF(HPDF_Doc pdf, HPDF_Page page) override;

    QColor m_crColor = Qt::black;
    QString m_strColor;
    QColor m_crBackground = Qt::white;
    QString m_strBackground;
    QString m_strLabel;
    QString m_strLabelFont;
    bool m_bBorderLeft = true;
    bool m_bBorderRight = true;
    bool m_bBorderTop = true;
    bool m_bBorderBottom = true;

protected:
    CDRRectangleEx(const CDRRectangleEx&) = default;
};
