#pragma once
// One print run of a report list: the columns are split over pages no wider than two
// thirds of the printable width as the screen shows it; column 0 is repeated on every
// page and each group of columns is printed on its own run of sheets.
#include "controls/CDorvoListCtrl.h"
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

class CDorvoListCtrl::CListCtrlPrintJob {
public:
    CListCtrlPrintJob(CDorvoListCtrl* list, bool printDirectly);

    // Onto the default printer (printing directly) or the one chosen in the print dialog;
    // a failure is shown to the user. False when nothing was printed.
    bool Print();
    // Onto a printer already set up (a PDF file, say). A list with column 0 alone prints
    // nothing (and succeeds); false when the printer cannot be opened.
    bool Print(QPrinter& printer);

    // The groups of columns after column 0, each [first, last]: columns are added to
    // column 0's width until the total exceeds the limit (the column that overflowed is
    // included) or the last column is reached.
    static std::vector<std::pair<int, int>> SplitColumns(const std::vector<int>& widths, double limit);
    // The widest page in screen pixels for a printable width in millimetres.
    double PageWidthLimit(double printableWidthMm) const;

    // A new sheet: after the first one the printer moves to the next page. Returns the
    // sheet's number, from 1.
    int NewSheet(QPrinter& printer);

    CDorvoListCtrl* m_list;
    int m_columnCount;
    bool m_printDirectly;
    int m_sheet = 0;
};
