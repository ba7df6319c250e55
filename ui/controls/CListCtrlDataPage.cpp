/*
 * Prints the rows of a list for column 0 and one range of further columns. Print first scales the
 * screen widths of these columns to the printer, then walks the rows and calls startSheet at the
 * beginning and whenever the next row would not fit. startSheet draws what frames a sheet and
 * returns the height at which rows may begin. Sheet numbers come from the job, so they run on from
 * one column range to the next.
 */
#include "controls/CListCtrlDataPage.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CListCtrlPrintJob.h"
#include "platform/CClock.h"
#include "platform/COleDateTime.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

QFont makeFont(const char* family, int points, bool bold) {
    QFont f{QString::fromLatin1(family)};
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

CDorvoListCtrl::CListCtrlDataPage::CListCtrlDataPage(CListCtrlPrintJob* job, int firstColumn, int lastColumn)
    : m_job(job), m_list(job->m_list), m_firstColumn(firstColumn), m_lastColumn(lastColumn),
      m_headingFont(makeFont("DejaVu Sans", 9, true)), m_bodyFont(makeFont("DejaVu Sans", 9, false)),
      m_headerFont(makeFont("DejaVu Serif", 11, false)), m_footerFont(makeFont("DejaVu Serif", 9, false)) {}

QString CDorvoListCtrl::CListCtrlDataPage::FooterText() {
    return QStringLiteral("Stampato con corvaBiz di Helmark");
}

// Returns the y of the first row and leaves the body font set on the painter; Print relies on both
// when it draws and shortens the cells.
int CDorvoListCtrl::CListCtrlDataPage::startSheet(QPainter& painter, QPrinter& printer,
                                                  const std::vector<PrintColumn>& columns) {
    // Has to come before any drawing: from the job's second sheet on it moves the printer to a new
    // page.
    const int sheet = m_job->NewSheet(printer);
    const QRect page(0, 0, painter.device()->width(), painter.device()->height());
    // Measured against the printer, since line heights in screen pixels would be far too small at
    // its resolution.
    const int headerLine = QFontMetrics(m_headerFont, &printer).lineSpacing();
    const int footerLine = QFontMetrics(m_footerFont, &printer).lineSpacing();
    const int bodyLine = QFontMetrics(m_bodyFont, &printer).lineSpacing();

    // Page header: date and time at the left, the sheet number at the right.
    painter.setFont(m_headerFont);
    const QRect header(page.left(), page.top(), page.width(), headerLine);
    // One reading of the clock serves both date and time, so the two cannot fall on different
    // sides of midnight.
    const QDateTime now = CClock::Now();
    const QString stamp = COleDateTime(now).Format(CDorvoListCtrl::s_dateFormat) + QLatin1Char(' ') +
                          COleDateTime(now).Format(CDorvoListCtrl::s_timeFormat);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, stamp);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("Pagina %1").arg(sheet));

    // Footer.
    painter.setFont(m_footerFont);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: on a page 1000 high
    // with a 40 high footer it starts at 960 and fills 960 to 999.
    const QRect footer(page.left(), page.bottom() - footerLine + 1, page.width(), footerLine);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FooterText());

    // Headings, a line under them, and 1 mm of space.
    int y = page.top() + 2 * headerLine;
    painter.setFont(m_headingFont);
    for (const PrintColumn& c : columns) {
        if (c.width <= 0)
            continue;
        const QRect cell(c.left, y, c.width, bodyLine);
        painter.drawText(
            cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(c.heading, Qt::ElideRight, std::max(0, c.width - 4)));
    }
    y += bodyLine;
    painter.drawLine(page.left(), y, page.right(), y);
    // Dots per inch divided by 25 is about a millimetre: 48 dots at 1200 dpi.
    y += printer.resolution() / 25;
    painter.setFont(m_bodyFont);
    return y;
}

bool CDorvoListCtrl::CListCtrlDataPage::Print(QPainter& painter, QPrinter& printer) {
    const CDorvoHeaderCtrl* header = m_list->GetHeaderCtrl();
    std::vector<int> indexes{0};
    for (int c = m_firstColumn; c <= m_lastColumn; ++c)
        indexes.push_back(c);
    // Each column's share of the printable width is its share of the columns' screen widths.
    const int printable = painter.device()->width();
    // Integer division rounds each width down, so the columns may end a few dots short of the
    // edge. Screen widths 100, 200 and 300 on 1000 dots give 166, 333 and 500, starting at 0, 166
    // and 499. The product is formed in 64 bits so that it cannot overflow; if the widths add up
    // to 0, the columns share the page equally.
    qint64 total = 0;
    for (int c : indexes)
        total += m_list->GetColumnWidth(c);
    std::vector<PrintColumn> columns;
    int left = 0;
    for (int c : indexes) {
        const int width = total > 0 ? static_cast<int>(qint64(printable) * m_list->GetColumnWidth(c) / total)
                                    : printable / static_cast<int>(indexes.size());
        const QString heading = header ? header->GetItemText(c).left(199) : QString();
        columns.push_back({c, heading, left, width, header ? header->GetItemFormat(c) : LVCFMT_LEFT});
        left += width;
    }

    const int bodyLine = QFontMetrics(m_bodyFont, &printer).lineSpacing();
    // Keeps two footer lines free: the footer itself and a blank one above it.
    const int bottom = painter.device()->height() - 2 * QFontMetrics(m_footerFont, &printer).lineSpacing();
    int y = startSheet(painter, printer, columns);
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // Tested before a row is drawn, so a new sheet is begun only when there is a row to put on
        // it. A list without rows still gets one sheet with its headings.
        if (y + bodyLine > bottom)
            y = startSheet(painter, printer, columns);
        for (const PrintColumn& c : columns) {
            // The cell loses 2 dots on each side, the same margin as its heading, so a column of 4
            // dots or less has no room for text.
            if (c.width <= 4)
                continue;
            const QString text = m_list->GetDisplayText(row, c.column).left(199);
            if (text.isEmpty())
                continue;
            const int align = c.format == LVCFMT_RIGHT    ? Qt::AlignRight
                              : c.format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
            const QRect cell(c.left + 2, y, c.width - 4, bodyLine);
            painter.drawText(cell, align | Qt::AlignVCenter | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
        }
        y += bodyLine;
    }
    return true;
}
