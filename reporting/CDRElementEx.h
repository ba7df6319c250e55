#pragma once
// The base of everything a report places on a page (lines, rectangles, pictures, text
// boxes). The report owns its elements; an element knows its report and the group in whose
// header it stands (the group is only read while the report is built: groups die with their
// data sets at the end of Finalize).
//
// Geometry is in tenths of a millimetre with y growing downwards on the page. A data row's
// elements are placed relative to their row's top; the paging sets `m_nRowTop`, the row's
// top on its page, which drawing and export add to top and bottom. Drawing happens on a
// low-metric device context (y upwards), so every y is negated when drawn.
#include "platform/CRect.h"
#include "reporting/HpdfFwd.h"
#include "reporting/XercesFwd.h"

class CDC;
class CDorvoReportEx;
class CDREGroup;
class QIODevice;

class CDRElementEx {
public:
    CDRElementEx() = default;
    virtual ~CDRElementEx();

    virtual CRect GetRect() const { return m_rect; }
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    // Reads the geometry: "left", "top"; right = left + "width" when that is above 0, else
    // "right"; bottom = top + "height" when above 0, else "bottom"; the inner margins "mleft",
    // "mtop", "mright", "mbottom" (16-bit). Offsets x and y are added only when above 0.
    virtual bool Load(const xercesc::DOMElement* node, int x, int y);
    // Draws at the offsets (dx to x, dy to y); the base draws nothing.
    virtual void Draw(CDC* dc, int x, int y);
    // A new element of the same class with copies of all fields; the caller owns it.
    virtual CDRElementEx* Clone() const;
    // The exports of the element (CSV cell, HTML fragment, PDF drawing); nothing here.
    virtual void ExportCSV(QIODevice* file, char separator);
    virtual void ExportHTML(QIODevice* file, int y, int flag);
    virtual void ExportPDF(HPDF_Doc pdf, HPDF_Page page);

    // The rectangle drawn at the offsets: x added to left and right; top and bottom moved by
    // the row top and y, then negated (low-metric y).
    CRect DrawnRect(int x, int y) const;

    CDorvoReportEx* m_pReport = nullptr;
    CRect m_rect;
    CDREGroup* m_pGroup = nullptr;
    int m_nRowTop = 0;
    short m_nMarginLeft = 0;
    short m_nMarginRight = 0;
    short m_nMarginTop = 0;
    short m_nMarginBottom = 0;

protected:
    CDRElementEx(const CDRElementEx&) = default;
    CDRElementEx& operator=(const CDRElementEx&) = default;
};
