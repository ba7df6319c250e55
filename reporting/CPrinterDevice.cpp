/*
 * Carries the sheet between a QPrinter and a device mode: FromPrinter reads a printer's layout
 * into the fields and sets their bits, and ApplyTo writes back the fields whose bits are set. The
 * printer's name is read but not applied.
 */
#include "reporting/CPrinterDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

CPrinterDevice CPrinterDevice::FromPrinter(const QPrinter& printer) {
    CPrinterDevice device;
    device.m_strPrinterName = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    device.m_dwFields = DM_ORIENTATION | DM_PAPERSIZE;
    device.m_dmOrientation =
        layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (layout.pageSize().id() == QPageSize::A4) {
        device.m_dmPaperSize = DMPAPER_A4;
    } else {
        // The size is that of the upright sheet, also in landscape. A width of 100.5 mm is kept as
        // 1005.
        const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        device.m_dwFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        device.m_dmPaperSize = DMPAPER_USER;
        device.m_dmPaperWidth = static_cast<short>(qRound(size.width() * 10));
        device.m_dmPaperLength = static_cast<short>(qRound(size.height() * 10));
    }
    return device;
}

void CPrinterDevice::ApplyTo(QPrinter& printer) const {
    if (m_dwFields & DM_PAPERSIZE) {
        if (m_dmPaperSize == DMPAPER_A4) {
            printer.setPageSize(QPageSize(QPageSize::A4));
        } else if (m_dmPaperSize == DMPAPER_USER && (m_dwFields & DM_PAPERWIDTH) && (m_dwFields & DM_PAPERLENGTH) &&
                   m_dmPaperWidth > 0 && m_dmPaperLength > 0) {
            // Tenths become millimetres again, 1005 giving 100.5; ExactMatch keeps a near standard
            // size from replacing the measures.
            printer.setPageSize(QPageSize(QSizeF(m_dmPaperWidth / 10.0, m_dmPaperLength / 10.0),
                                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        }
    }
    // The orientation alone turns the sheet; width and length are not swapped.
    if (m_dwFields & DM_ORIENTATION)
        printer.setPageOrientation(m_dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
}
