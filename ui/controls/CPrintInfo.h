#pragma once
// What a print run tells the code drawing a page: the printable rectangle in device units,
// the page being printed (from 1) and the page range, which the drawing code may set.
#include <QRect>

class CPrintInfo {
public:
    void SetMinPage(unsigned page) { m_nMinPage = page; }
    void SetMaxPage(unsigned page) { m_nMaxPage = page; }
    unsigned GetMinPage() const { return m_nMinPage; }
    unsigned GetMaxPage() const { return m_nMaxPage; }

    QRect m_rectDraw;           // the printable area of the page, device units
    unsigned m_nCurPage = 1;    // the page being printed
    bool m_bContinuePrinting = true;

private:
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0xFFFF;
};
