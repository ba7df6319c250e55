/*
 * Runs one print of a list, from choosing the printer to closing the painter. The public Print
 * without arguments sets up a printer and passes it to the overload, which measures the columns,
 * splits them into groups and prints a CListCtrlDataPage for each. Those pages call back NewSheet,
 * so m_sheet counts through the whole run.
 */
#include "controls/CListCtrlPrintJob.h"

#include "controls/CListCtrlDataPage.h"
#include "platform/MessageBox.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

CDorvoListCtrl::CListCtrlPrintJob::CListCtrlPrintJob(CDorvoListCtrl* list, bool printDirectly)
    : m_list(list), m_columnCount(list ? list->GetColumnCount() : 0), m_printDirectly(printDirectly) {}

bool CDorvoListCtrl::CListCtrlPrintJob::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (m_printDirectly) {
        const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
        if (printerInfo.isNull()) {
            AfxMessageBox(QStringLiteral("Nessuna stampante predefinita disponibile."),
                          MB_ICONEXCLAMATION | MB_OK);
            return false;
        }
        printer.setPrinterName(printerInfo.printerName());
    } else {
        QPrintDialog dialog(&printer, m_list);
        // Cancelling the dialog also answers false, but without a message.
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    if (!Print(printer)) {
        AfxMessageBox(QStringLiteral("Impossibile stampare l'elenco sulla stampante scelta."),
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    return true;
}

// Column 0 is printed with each group, so its width opens every total. With widths 50, 100, 100,
// 100 and a limit of 200, column 2 brings the total to 250 and closes [1, 2]; the total restarts
// at 50 and the last column closes [3, 3]. A column wider than the limit still ends a group, so
// the split always advances.
std::vector<std::pair<int, int>>
CDorvoListCtrl::CListCtrlPrintJob::SplitColumns(const std::vector<int>& widths, double limit) {
    std::vector<std::pair<int, int>> groups;
    const int n = static_cast<int>(widths.size());
    if (n < 2)
        return groups;
    double total = widths[0];
    int first = 1;
    for (int c = 1; c < n; ++c) {
        total += widths[c];
        if (total > limit || c == n - 1) {
            groups.emplace_back(first, c);
            total = widths[0];
            first = c + 1;
        }
    }
    return groups;
}

// For 190 mm at the fallback of 96 pixels per inch: 19 cm times 37.8 pixels, two thirds of which
// is about 479 pixels. The fallback holds when there is no screen or it reports no physical width.
double CDorvoListCtrl::CListCtrlPrintJob::PageWidthLimit(double printableWidthMm) const {
    // Pixels per centimetre of the screen the list is on.
    double perCm = 96.0 / 2.54;
    if (const QScreen* screen = m_list ? m_list->screen() : nullptr) {
        const double mm = screen->physicalSize().width();
        if (mm > 0)
            perCm = 10.0 * screen->geometry().width() / mm;
    }
    // The printable width in tenths of a millimetre, times 0.01: centimetres.
    return printableWidthMm * 10.0 * 0.01 * perCm * 2.0 / 3.0;
}

int CDorvoListCtrl::CListCtrlPrintJob::NewSheet(QPrinter& printer) {
    // Beginning the painter already opens the first page; a newPage before it would put out a
    // blank sheet.
    if (m_sheet > 0)
        printer.newPage();
    return ++m_sheet;
}

bool CDorvoListCtrl::CListCtrlPrintJob::Print(QPrinter& printer) {
    if (!m_list)
        return false;
    // Decided before the painter begins, so that no empty print job is started.
    if (m_columnCount < 2)
        return true;
    std::vector<int> widths(m_columnCount);
    for (int c = 0; c < m_columnCount; ++c)
        widths[c] = m_list->GetColumnWidth(c);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double limit = PageWidthLimit(printer.pageLayout().paintRect(QPageLayout::Millimeter).width());
    m_sheet = 0;
    for (const auto& [first, last] : SplitColumns(widths, limit)) {
        CListCtrlDataPage page(this, first, last);
        page.Print(painter, printer);
    }
    return painter.end();
}
