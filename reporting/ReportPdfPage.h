#pragma once
// A report page on a PDF page: report units (tenths of a millimetre, y downwards) to the PDF
// page's points (y upwards), scaled by the page's size over the report's page size. Used by
// the elements' PDF exports only.
#include "reporting/HpdfFwd.h"
#include <QString>
#include <QStringList>

class CDorvoReportEx;
class QColor;

class CReportPdfPage {
public:
    CReportPdfPage(const CDorvoReportEx* report, HPDF_Page page);

    double X(double x) const { return x * m_sx; }
    double Y(double y) const { return m_height - y * m_sy; }
    double ScaleX() const { return m_sx; }
    double ScaleY() const { return m_sy; }
    HPDF_Page Page() const { return m_page; }

    // The area filled with the colour; the page's fill colour stays.
    void Fill(double x1, double y1, double x2, double y2, const QColor& color) const;
    // A line with the page's stroke settings.
    void Line(double x1, double y1, double x2, double y2) const;
    // The report font `fontId` on the page when the export resolved it; false when not.
    bool SetFont(const QString& fontId) const;
    // The page's text leading (written only when it changes).
    void SetLeading(double leading) const;
    // The text (WIN1252) in the rectangle of PDF points, aligned (0 left, 1 right, 2 centre,
    // libharu's values), lines one line height apart; colour when valid.
    void Text(double left, double top, double right, double bottom, const QString& text, int align,
              const QColor& color) const;

    // The lines (WIN1252) as the report's layout broke them, each on its own line from the
    // rectangle's top, one line height apart, aligned as Text aligns: a line the PDF's font
    // draws wider than the rectangle is narrowed to its width, so that no line is wrapped
    // again or cut (the layout gave the box a line of height for each).
    void Lines(double left, double top, double right, const QStringList& lines, int align,
               const QColor& color) const;

private:
    const CDorvoReportEx* m_report;
    HPDF_Page m_page;
    double m_sx = 1;
    double m_sy = 1;
    double m_height = 0;
};
