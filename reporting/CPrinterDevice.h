#pragma once
// What a print job is told about its printer and sheet, as a Windows device mode says it:
// the printer's name, the paper (A4, a size of its own in tenths of a millimetre, or the
// printer's as it is) and the orientation, each with the bit that says it is set. The
// report writes its sheet into one (PreparePrintingToDev) and the job's QPrinter takes it
// (ApplyTo): the job's layout only, never the printer's stored defaults.
#include <QString>

class QPrinter;

struct CPrinterDevice {
    enum : unsigned { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8 };
    enum : short { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
    enum : short { DMPAPER_A4 = 9, DMPAPER_USER = 256 };

    QString m_strPrinterName;
    unsigned m_dwFields = 0;
    short m_dmOrientation = DMORIENT_PORTRAIT;
    short m_dmPaperSize = DMPAPER_A4;
    short m_dmPaperWidth = 0;  // portrait width, tenths of a millimetre
    short m_dmPaperLength = 0; // portrait height, tenths of a millimetre

    // The printer's name, paper and orientation.
    static CPrinterDevice FromPrinter(const QPrinter& printer);
    // The paper and orientation whose bits are set go into the printer's page layout.
    void ApplyTo(QPrinter& printer) const;
};
