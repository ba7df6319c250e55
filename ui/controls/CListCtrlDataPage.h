#pragma once
// The rows of a report list printed for column 0 and one group of columns, over as many
// sheets as they need; each sheet has the page header (date and time, "Pagina n"), the
// column headings under a line, and the footer.
#include "controls/CDorvoListCtrl.h"
#include <QFont>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;

class CDorvoListCtrl::CListCtrlDataPage {
public:
    CListCtrlDataPage(CListCtrlPrintJob* job, int firstColumn, int lastColumn);

    bool Print(QPainter& painter, QPrinter& printer);

    // The credit line of the footer.
    static QString FooterText();

    CListCtrlPrintJob* m_job;
    CDorvoListCtrl* m_list;
    int m_firstColumn;
    int m_lastColumn;
    QFont m_headingFont; // 9 point, bold
    QFont m_bodyFont;    // 9 point
    QFont m_headerFont;  // 11 point, serif
    QFont m_footerFont;  // 9 point, serif

private:
    struct PrintColumn {
        int column;
        QString heading;
        int left;
        int width;
        int format;
    };
    int startSheet(QPainter& painter, QPrinter& printer, const std::vector<PrintColumn>& columns);
};
