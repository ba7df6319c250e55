#include "reporting/CPrinterDevice.h"
#include "reporting/tests/ReportFixture.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class ReportPrint : public ReportFixture {
protected:
    // A context printing into a PDF file with margins (mm) as a printer's imageable area, not
    // in full-page mode.
    static std::unique_ptr<CDC> pdfPrinter(const QString& path, double margin = 4) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        printer->setFullPage(false);
        return CDorvoReportEx::CreatePrinterDC(std::move(printer));
    }
    static QString tool(const char* name, const QStringList& arguments) {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QString::fromLatin1(name)), arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << name;
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

} // namespace

// The page's margins are measured from the paper's edge whatever the printer's imageable area:
// a template asking 10 mm, its box at x 0 and y 0 of the body, has its first ink 10 mm from the
// sheet's left and top edges through a printer with margins of 4 mm or none, shifted by the
// printable offset or not (there is none: the context covers the whole sheet).
TEST_F(ReportPrint, PrintDirectPrintsEveryPageWithTheTemplatesMarginsFromThePapersEdge) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", QStringLiteral("r%1").arg(id), 1.0, 1);
    auto report = build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID"),
                             "<margin top=\"100\" bottom=\"100\" left=\"100\" right=\"100\"/>") +
                        "<body><datasection set=\"righe\"><rectangle left=\"0\" top=\"0\" width=\"500\" "
                        "height=\"2500\"/></datasection></body>");
    ASSERT_EQ(report->GetPageCount(), 3);
    for (const double margin : {4.0, 0.0}) {
        for (const bool shift : {true, false}) {
            SCOPED_TRACE(testing::Message() << "printer margin " << margin << " mm, shift " << shift);
            const QString path = QDir(home()).filePath(QStringLiteral("p%1-%2.pdf").arg(margin).arg(shift));
            auto dc = pdfPrinter(path, margin);
            EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), 0);
            ASSERT_TRUE(report->PrintDirect(dc.get(), shift));
            dc.reset();
            EXPECT_TRUE(tool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3\\n")));
            // At 254 dots per inch a pixel is a report unit.
            tool("pdftoppm", {"-r", "254", "-gray", "-png", "-f", "2", "-l", "2", "-singlefile", path, path});
            QImage page(path + ".png");
            ASSERT_FALSE(page.isNull());
            const QRect box = ink(page, QRect(20, 20, 800, 800));
            EXPECT_NEAR(box.left(), 100, 2);
            EXPECT_NEAR(box.top(), 100, 2);
        }
    }

    // A job that cannot start: a message, false.
    m_messages.Clear();
    auto broken = pdfPrinter(QDir(home()).filePath("manca/r.pdf"));
    EXPECT_FALSE(report->PrintDirect(broken.get(), false));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().startsWith("Impossibile avviare la stampa"));

    // A job that cannot finish (the printer refuses the second page): a message, false.
    class CRefusingPrinter : public QPrinter {
    public:
        using QPrinter::QPrinter;
        bool newPage() override { return false; }
    };
    auto refusing = std::make_unique<CRefusingPrinter>(QPrinter::HighResolution);
    refusing->setOutputFormat(QPrinter::PdfFormat);
    refusing->setOutputFileName(QDir(home()).filePath("rifiutata.pdf"));
    auto stops = CDorvoReportEx::CreatePrinterDC(std::move(refusing));
    m_messages.Clear();
    EXPECT_FALSE(report->PrintDirect(stops.get(), false));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().startsWith("La stampa non è stata completata")) << m_messages.LastText().toStdString();
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, MB_ICONSTOP);

    // No pages: false and no job.
    auto empty = build(head(QString()) + "<body/>");
    const QString none = QDir(home()).filePath("none.pdf");
    auto dc = pdfPrinter(none);
    EXPECT_FALSE(empty->PrintDirect(dc.get(), false));
    dc.reset();
    EXPECT_FALSE(QFile::exists(none));

    // Without printers there is no default printer's context.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(CDorvoReportEx::GetSystemDefaultPrinterDC(), nullptr);
        EXPECT_EQ(CDorvoReportEx::GetPrinterDC(QStringLiteral("nessuna")), nullptr);
    }
}

TEST_F(ReportPrint, SheetGoesIntoTheDeviceDescriptionAndTheJobsLayout) {
    const struct {
        const char* sheet;
        short paper;
        short width;
        short length;
        short orientation;
        unsigned fields;
        QSizeF points; // the job's sheet as laid out
    } cases[] = {
        {"type=\"a4\" orientation=\"portrait\"", 9, 0, 0, 1, 0x3, QSizeF(595, 842)},
        {"type=\"a4\" orientation=\"landscape\"", 9, 0, 0, 2, 0x3, QSizeF(842, 595)},
        {"type=\"a4ext\" orientation=\"portrait\"", 256, 2100, 3000, 1, 0xF, QSizeF(595, 850)},
        // A personal landscape sheet keeps width and height as given, turned by the orientation.
        {"type=\"personal\" width=\"1000\" height=\"1500\" orientation=\"landscape\"", 256, 1000, 1500, 2, 0xF,
         QSizeF(425, 283)},
        // Another type leaves the paper as the printer had it.
        {"type=\"letter\" orientation=\"portrait\"", 256, 500, 700, 1, 0xF, QSizeF(142, 198)},
    };
    for (const auto& c : cases) {
        auto report = load(head(QString(), QStringLiteral("<sheet %1/>").arg(QString::fromLatin1(c.sheet))) +
                           "<body/>");
        CPrinterDevice device;
        device.m_dwFields = CPrinterDevice::DM_PAPERSIZE | CPrinterDevice::DM_PAPERWIDTH | CPrinterDevice::DM_PAPERLENGTH;
        device.m_dmPaperSize = CPrinterDevice::DMPAPER_USER;
        device.m_dmPaperWidth = 500;
        device.m_dmPaperLength = 700;
        ASSERT_TRUE(report->PreparePrintingToDev(&device));
        EXPECT_EQ(device.m_dmPaperSize, c.paper) << c.sheet;
        EXPECT_EQ(device.m_dmPaperWidth, c.width) << c.sheet;
        EXPECT_EQ(device.m_dmPaperLength, c.length) << c.sheet;
        EXPECT_EQ(device.m_dmOrientation, c.orientation) << c.sheet;
        EXPECT_EQ(device.m_dwFields, c.fields | CPrinterDevice::DM_ORIENTATION) << c.sheet;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        device.ApplyTo(printer);
        const QSizeF points = printer.pageLayout().fullRect(QPageLayout::Point).size();
        EXPECT_NEAR(points.width(), c.points.width(), 1) << c.sheet;
        EXPECT_NEAR(points.height(), c.points.height(), 1) << c.sheet;
    }
    EXPECT_FALSE(CDorvoReportEx().PreparePrintingToDev(nullptr));
    // The printer's stored defaults are never changed.
    EXPECT_EQ(CDorvoReportEx::SetPrinterOrientation(QStringLiteral("Ufficio"), 2), 0);
    EXPECT_FALSE(CDorvoReportEx::SetPrinterPaperType(QStringLiteral("Ufficio"), 9, 0, 0));
}
