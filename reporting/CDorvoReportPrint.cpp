// Printers and printing of a built report.
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/CPrinterDevice.h"
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Takes over the printer and passes it on to the context, which owns it from then on. A null
// printer gives a null context. Paper and orientation must be set beforehand, since the sheet is
// measured here.
std::unique_ptr<CDC> CDorvoReportEx::CreatePrinterDC(std::unique_ptr<QPrinter> printer) {
    if (!printer)
        return nullptr;
    auto dc = std::make_unique<CDC>();
    // The report is laid out on the whole sheet, its margins measured from the paper's edge:
    // the context's origin is the sheet's corner whatever the printer's imageable area, so
    // it has no printable offset to make up for.
    printer->setFullPage(true);
    // Whole sheet in device pixels at the printer's own resolution. It has to be read before the
    // printer is moved into the context.
    const QRect full = printer->pageLayout().fullRectPixels(printer->resolution());
    dc->SetPhysicalSize(full.size());
    dc->AttachOwned(std::move(printer));
    return dc;
}

// Keeps the printer's own paper and orientation. A name the system does not know gives null.
std::unique_ptr<CDC> CDorvoReportEx::GetPrinterDC(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return nullptr;
    return CreatePrinterDC(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

std::unique_ptr<CDC> CDorvoReportEx::GetPrinterDC(const QString& printerName, bool applySheet) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // The settings go out to a CPrinterDevice, get the report's sheet and are written back to the
    // printer. This has to precede CreatePrinterDC, or the context would have the size of the old
    // paper.
    if (applySheet) {
        CPrinterDevice device = CPrinterDevice::FromPrinter(*printer);
        PreparePrintingToDev(&device);
        device.ApplyTo(*printer);
    }
    return CreatePrinterDC(std::move(printer));
}

std::unique_ptr<CDC> CDorvoReportEx::GetSystemDefaultPrinterDC() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return CreatePrinterDC(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

// The device is written only on success; for an unknown printer it keeps what it held.
bool CDorvoReportEx::GetPrinterDevice(const QString& printerName, CPrinterDevice& device) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    const QPrinter printer(info);
    device = CPrinterDevice::FromPrinter(printer);
    return true;
}

// The report's sheet is applied twice: before the dialog, so that it opens with the right paper,
// and after it, since the user may have picked a printer with settings of its own. Cancelling
// gives null.
std::unique_ptr<CDC> CDorvoReportEx::SelectPrinter(bool printSetupOnly, DWORD, QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CPrinterDevice device = CPrinterDevice::FromPrinter(*printer);
    PreparePrintingToDev(&device);
    device.ApplyTo(*printer);
    QPrintDialog dialog(printer.get(), parent);
    // Clears all of the dialog's options when only the setup is wanted.
    if (printSetupOnly)
        dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The printer chosen gets the report's sheet too.
    device = CPrinterDevice::FromPrinter(*printer);
    PreparePrintingToDev(&device);
    device.ApplyTo(*printer);
    return CreatePrinterDC(std::move(printer));
}

// Only a wholly blank description, with no name and no fields set, is replaced by the default
// printer. One with a name or any field is kept and just gets the report's sheet. False when a
// default is needed and there is none.
bool CDorvoReportEx::OnPreparePrinting(CPrinterDevice& device) {
    if (device.m_strPrinterName.isEmpty() && device.m_dwFields == 0) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        device = CPrinterDevice::FromPrinter(QPrinter(info));
    }
    return PreparePrintingToDev(&device);
}

bool CDorvoReportEx::PreparePrintingToDev(CPrinterDevice* device) const {
    if (!device)
        return false;
    switch (m_nSheetType) {
    case sheetA4:
        // In a DEVMODE an explicit length or width overrides the paper size, so both flags are
        // removed for A4 to count.
        device->m_dwFields &= ~(CPrinterDevice::DM_PAPERLENGTH | CPrinterDevice::DM_PAPERWIDTH);
        device->m_dwFields |= CPrinterDevice::DM_PAPERSIZE;
        device->m_dmPaperSize = CPrinterDevice::DMPAPER_A4;
        device->m_dmPaperWidth = 0;
        device->m_dmPaperLength = 0;
        break;
    case sheetA4Ext:
    case sheetPersonal:
        // The custom size needs all three flags. Width and length are in tenths of a millimetre
        // and held in a short, so 32767 (about 3.27 m) is the limit.
        device->m_dwFields |=
            CPrinterDevice::DM_PAPERSIZE | CPrinterDevice::DM_PAPERLENGTH | CPrinterDevice::DM_PAPERWIDTH;
        device->m_dmPaperSize = CPrinterDevice::DMPAPER_USER;
        device->m_dmPaperWidth = static_cast<short>(m_nPaperWidth);
        device->m_dmPaperLength = static_cast<short>(m_nPaperHeight);
        break;
    default:
        break; // the paper stays as it is
    }
    // The value goes in unconverted, so the report's orientation constants have to match the
    // DMORIENT values. It is set for every sheet type, also where the paper is left alone.
    device->m_dmOrientation = static_cast<short>(m_nPageOrientation);
    device->m_dwFields |= CPrinterDevice::DM_ORIENTATION;
    return true;
}

// True says only that the printer has a name. The two setters leave its stored settings alone, so
// it is PreparePrintingToDev that brings the report's sheet to a job.
bool CDorvoReportEx::PreparePrintingToPrinter(const CPrinterDevice& device) {
    if (device.m_strPrinterName.isEmpty())
        return false;
    SetPrinterOrientation(device.m_strPrinterName,
                          m_nPageOrientation == orientationLandscape ? CPrinterDevice::DMORIENT_LANDSCAPE
                                                                     : CPrinterDevice::DMORIENT_PORTRAIT);
    if (m_nSheetType == sheetA4)
        SetPrinterPaperType(device.m_strPrinterName, CPrinterDevice::DMPAPER_A4, 0, 0);
    else if (m_nSheetType == sheetA4Ext || m_nSheetType == sheetPersonal)
        SetPrinterPaperType(device.m_strPrinterName, CPrinterDevice::DMPAPER_USER, static_cast<short>(m_nPaperWidth),
                            static_cast<short>(m_nPaperHeight));
    else
        SetPrinterPaperType(device.m_strPrinterName, 0, 0, 0);
    return true;
}

short CDorvoReportEx::SetPrinterOrientation(const QString&, short) {
    return 0; // a printer's stored defaults are the user's: never changed from here
}

bool CDorvoReportEx::SetPrinterPaperType(const QString&, short, short, short) {
    return false; // as SetPrinterOrientation
}

// Prints all pages as one job and returns true only if the context accepted each page and the end
// of the job. Without pages or a context it returns false and shows no message.
bool CDorvoReportEx::PrintDirect(CDC* dc, bool shiftByPrintableOffset) {
    if (m_nPageCount < 1 || !dc)
        return false;
    // Set before StartDoc, since the name has to be known when the job begins. A context on some
    // other device just goes without.
    if (auto* printer = dynamic_cast<QPrinter*>(dc->GetDevice()))
        printer->setDocName(m_strTitle);
    // Units of a tenth of a millimetre, as in the report. It has to precede DPtoLP below, which
    // converts by the current mode.
    dc->SetMapMode(MM_LOMETRIC);
    int dx = 0;
    int dy = 0;
    if (shiftByPrintableOffset) {
        QPoint offset(dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY));
        dc->DPtoLP(&offset);
        // Always negative or zero, whatever sign the conversion gives. An offset of 100 pixels at
        // 600 dpi is 4.23 mm, so dx becomes about -42.
        dx = -std::abs(offset.x());
        dy = -std::abs(offset.y());
    }
    if (dc->StartDoc() <= 0) {
        AfxMessageBox(QStringLiteral("Impossibile avviare la stampa: la stampante non è disponibile."), MB_ICONSTOP);
        return false;
    }
    bool printed = true;
    for (int page = 0; page < m_nPageCount && printed; ++page) {
        if (dc->StartPage() <= 0) {
            printed = false;
            break;
        }
        m_nCurPage = page;
        DrawPage(dc, page, dx, dy);
        if (m_nPrintCaption)
            PrintCaption(dc);
        printed = dc->EndPage() > 0;
    }
    // EndDoc stands first in the condition so that a job once started is closed even after a page
    // has failed.
    if (dc->EndDoc() <= 0 || !printed) {
        AfxMessageBox(QStringLiteral("La stampa non è stata completata: la stampante non ha accettato il lavoro."),
                      MB_ICONSTOP);
        return false;
    }
    return true;
}

// The path is copied first, so it stays intact even if CreateReport resets m_strModulePath. The
// layout has to be done anew because the template is loaded from scratch.
void CDorvoReportEx::ReloadReport(CDC* dc) {
    const QString path = m_strModulePath;
    CreateReport(path);
    Finalize(dc, false);
}
