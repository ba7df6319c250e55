#pragma once
// What the print and preview views print and show: a document of pages. A report, a list or
// any other document that can draw its pages implements it, and the views need nothing else
// of it.
//
// DrawPage draws one page on a painter whose device is that page: the origin at the page's
// top-left corner, the device's width() x height() the whole page at the device's
// resolution (logicalDpiX(), logicalDpiY()). The same call serves the printer and the
// preview, so a source scales its drawing from the device.
#include <QSizeF>

class QPainter;

class CPrintPageSource {
public:
    virtual ~CPrintPageSource();

    // The number of pages (0 or more).
    virtual int GetPageCount() const = 0;
    // The size of page `page` (0-based) in millimetres, width x height.
    virtual QSizeF GetPageSize(int page) const = 0;
    // Draws page `page` (0-based).
    virtual void DrawPage(int page, QPainter& painter) = 0;
};
