#pragma once
// A horizontal line along the top edge of its rectangle, from left to right.
#include "reporting/CDRElementEx.h"

class CDRHlineEx : public CDRElementEx {
public:
    CDRHlineEx() = default;

    void Draw(CDC* dc, int x, int y) override;
    CDRElementEx* Clone() const override;
    // The line on the PDF page.
    void ExportPDF(HPDF_Doc pdf, HPDF_Page page) override;

    // -1: drawn with the context's current pen; any other value: with the report's pen.
    int m_nPen = -1;

protected:
    CDRHlineEx(const CDRHlineEx&) = default;
};
