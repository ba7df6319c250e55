/*
 * Checks what Finalize does around the layout of a report: asking for parameters, preparing fonts,
 * closing data connections and taking the printer's border off the margins. CreateReport loads a
 * template, Finalize uses it up, and a further Finalize needs a new CreateReport first. The
 * parameter dialog is modal and blocks inside Finalize, so a test arranges its answer with
 * whenDialogShows before the call. The last test needs no Finalize and works out page positions
 * directly from the loaded template.
 */
#include "framework/lists/CDlgStandardParser.h"
#include "platform/CClock.h"
#include "platform/CDC.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CPropertyGrid.h"
#include "reporting/IRecordset.h"
#include "reporting/tests/ReportFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ReportFinalize : public ReportFixture {
protected:
    // The clock is set through static calls and so outlives the test; without the reset, later
    // tests would run at the frozen time.
    void TearDown() override {
        CClock::Reset();
        ReportFixture::TearDown();
    }

    // Runs `answer` on the parameter dialog as soon as it shows (modal, inside Finalize).
    void whenDialogShows(std::function<void(CDlgStandardParser*)> answer) {
        // Finalize does not return while the dialog is open, so the answer has to come from the
        // dialog's own event loop. The timer looks for the dialog every 10 ms.
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
            if (auto* dialog = qobject_cast<CDlgStandardParser*>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, so that it cannot be given twice. deleteLater
                // keeps the timer, and with it the running lambda, alive until control is back in
                // the event loop.
                timer->stop();
                timer->deleteLater();
                answer(dialog);
            }
        });
        timer->start();
    }
    static void click(QWidget* dialog, int id) {
        // The ASSERT leaves only click() itself, so a missing button fails the test but the
        // calling lambda carries on.
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(dialog, id));
        ASSERT_NE(button, nullptr);
        button->click();
    }
};

// A report whose page count a test can set (the page cut is not part of these tests).
class CPagedReport : public CDorvoReportEx {
public:
    void SetPageCount(int n) { m_nPageCount = n; }
};

// "p_cliente" has two values on purpose: "Rossi" is what the dialog proposes, "dal modello" is
// what the report holds until the dialog is confirmed. The order of the entries is the order of
// the editors, 0 for the client and 1 for the year.
const QString kParser = QStringLiteral(
    "<head><parser><parserparam type=\"text\" name=\"p_cliente\" label=\"Cliente\" value=\"Rossi\"/>"
    "<parserparam type=\"integer\" name=\"p_anno\" label=\"Anno\" value=\"2024\" mandatory=\"yes\"/>"
    "</parser><param id=\"p_cliente\" value=\"dal modello\"/></head>");

} // namespace

TEST_F(ReportFinalize, NothingToBuildBeforeATemplate) {
    CDorvoReportEx report;
    EXPECT_FALSE(report.Finalize(nullptr, false));
    EXPECT_EQ(m_messages.Count(), 0);
    // The engine measured on a context of its own.
    ASSERT_NE(report.GetMeasuringDC(), nullptr);
    EXPECT_EQ(report.GetMeasuringDC()->GetMapMode(), MM_LOMETRIC);
    EXPECT_GT(report.GetMeasuringDC()->GetDeviceCaps(LOGPIXELSY), 0);
}

TEST_F(ReportFinalize, CancellingTheParameterDialogCancelsTheReport) {
    auto report = load(kParser);
    ASSERT_EQ(report->GetParserParams().size(), 2);
    whenDialogShows([](CDlgStandardParser* dialog) {
        auto* cliente = qobject_cast<QLineEdit*>(dialog->GetGrid()->GetEditor(0));
        ASSERT_NE(cliente, nullptr);
        EXPECT_EQ(cliente->text(), "Rossi");
        cliente->setText("Bianchi");
        // The text was changed first, so the check on "dal modello" below proves that a cancelled
        // dialog hands nothing over.
        click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(report->Finalize(nullptr, false));
    EXPECT_EQ(report->GetPageCount(), 0);
    EXPECT_EQ(report->GetParams().value("p_cliente"), "dal modello");
    EXPECT_FALSE(report->HasDocument());
    // Without a new template there is nothing to build.
    EXPECT_FALSE(report->Finalize(nullptr, false));
}

TEST_F(ReportFinalize, ConfirmedParametersBecomeReportParameters) {
    auto report = load(kParser);
    whenDialogShows([](CDlgStandardParser* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Parametri di filtro");
        qobject_cast<QLineEdit*>(dialog->GetGrid()->GetEditor(0))->setText("Bianchi");
        // The dot is typed as a thousands separator; the integer parameter arrives in the report
        // as "2025".
        qobject_cast<QLineEdit*>(dialog->GetGrid()->GetEditor(1))->setText("2.025");
        click(dialog, IDOK);
    });
    EXPECT_TRUE(report->Finalize(nullptr, false));
    EXPECT_EQ(report->GetParams().value("p_cliente"), "Bianchi");
    EXPECT_EQ(report->GetParams().value("p_anno"), "2025");
    EXPECT_FALSE(report->HasDocument());
}

TEST_F(ReportFinalize, DefaultFontFontObjectsTimeStampAndConnections) {
    addRow(1, "A", "x", "r1", 1.0, 1);
    // The template redefines "_default_" as bold Arial of 12 points. That holds after loading, but
    // Finalize puts the standard Verdana of 8 points back.
    auto report = load(head(set("righe", "SELECT * FROM R_RIGHE"),
                            "<font id=\"_default_\" face=\"Arial\" size=\"12\" bold=\"yes\"/>"
                            "<font id=\"titolo\" face=\"Times New Roman\" size=\"14\" italic=\"yes\"/>"
                            "<font id=\"codice\" face=\"Courier New\" size=\"10\"/>"));
    EXPECT_EQ(report->GetFontInfo("_default_")->m_lf.lfFaceName, "Arial");
    // Opened beforehand, so that Finalize has a live recordset to close and not just an unused
    // one.
    ASSERT_TRUE(report->GetRecordset("righe")->Open(nullptr));
    const QDateTime now(QDate(2024, 5, 17), QTime(10, 30, 15));
    CClock::SetNow(now);

    ASSERT_TRUE(report->Finalize(nullptr, false));
    EXPECT_EQ(report->GetTimeStamp().ToQDateTime(), now);
    const CDorvoReportEx::CFontInfo* standard = report->GetFontInfo("_default_");
    EXPECT_EQ(standard->m_lf.lfFaceName, "Verdana");
    EXPECT_EQ(standard->m_nPointSize, 8);
    EXPECT_EQ(standard->m_lf.lfWeight, FW_NORMAL);
    // Heights in tenths of a millimetre (8 points = 28.2), faces drawn with DejaVu.
    const struct {
        const char* id;
        int height;
        const char* family;
        bool italic;
    } fonts[] = {{"_default_", 28, "DejaVu Sans", false},
                 {"titolo", 49, "DejaVu Serif", true},
                 {"codice", 35, "DejaVu Sans Mono", false}};
    for (const auto& f : fonts) {
        CFont* font = report->GetStyle(f.id);
        ASSERT_NE(font, nullptr) << f.id;
        LOGFONT lf;
        ASSERT_TRUE(font->GetLogFont(&lf));
        // A negative lfHeight means the height of the characters and not of the line, while Qt's
        // pixel size is the same number without the sign.
        EXPECT_EQ(lf.lfHeight, -f.height) << f.id;
        EXPECT_EQ(font->GetQFont().pixelSize(), f.height) << f.id;
        EXPECT_EQ(font->GetQFont().family(), f.family) << f.id;
        EXPECT_EQ(font->GetQFont().italic(), f.italic) << f.id;
    }
    // The data connections are closed; the document is gone.
    EXPECT_EQ(report->GetDatasource("db"), nullptr);
    EXPECT_EQ(report->GetRecordset("righe"), nullptr);
    EXPECT_FALSE(report->HasDocument());
    EXPECT_EQ(report->GetCurPage(), 0);
}

TEST_F(ReportFinalize, ThePrintersBorderComesOffTheMargins) {
    // 2100 × 2970 dots of 0.1 mm are an A4 page, so one dot equals one unit of MM_LOMETRIC and the
    // offset can be subtracted without conversion. The report keeps a pointer to the context,
    // which is declared before it and therefore outlives it.
    QImage page(2100, 2970, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000); // 254 dots per inch: one dot is 0.1 mm
    page.setDotsPerMeterY(10000);
    CDC dc;
    ASSERT_TRUE(dc.Attach(&page));
    dc.SetPrintableOffset(QPoint(50, 30));
    const QString path = writeTemplate("margini.xml", "<head><margin top=\"100\" left=\"100\"/></head>");
    CDorvoReportEx report;
    ASSERT_TRUE(report.CreateReport(path));
    ASSERT_TRUE(report.Finalize(&dc, false));
    EXPECT_EQ(report.GetLeftMargin(), 100);
    EXPECT_EQ(report.GetMeasuringDC(), &dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    // Loaded again because the first Finalize used up the document. With true as second argument
    // the offset comes off: left 100 - 50 = 50, top 100 - 30 = 70.
    ASSERT_TRUE(report.CreateReport(path));
    ASSERT_TRUE(report.Finalize(&dc, true));
    EXPECT_EQ(report.GetLeftMargin(), 50);
    EXPECT_EQ(report.GetTopMargin(), 70);
}

TEST_F(ReportFinalize, GeometryOfThePage) {
    CPagedReport report;
    ASSERT_TRUE(report.CreateReport(writeTemplate(
        "geometria.xml", "<head><margin top=\"80\" bottom=\"100\" left=\"70\" right=\"60\"/></head>"
                         "<body><reportheader height=\"300\"/><pageheader height=\"120\"/>"
                         "<pagefooter height=\"150\"/><reportfooter height=\"200\"/></body>")));
    // Footers are stacked upwards from the bottom margin of a 2100 × 2970 page: 2970 - 100 - 200 =
    // 2670 for the report footer, then 2670 - 150 = 2520 for the page footer. The edges are the
    // page less its margins, 2100 - 60 and 2970 - 100.
    EXPECT_EQ(report.GetReportFtrTop(), 2670);
    EXPECT_EQ(report.GetPageFtrTop(), 2520);
    EXPECT_EQ(report.GetRightEdge(), 2040);
    EXPECT_EQ(report.GetBottomEdge(), 2870);
    EXPECT_EQ(report.GetPageHdrTop(), 80);
    EXPECT_EQ(report.GetReportHdrTop(), 80);
    // Top margin, report header and page header add up to 80 + 300 + 120 = 500. After
    // AddToPageItems(0) the report header no longer counts, leaving 80 + 120 = 200.
    EXPECT_EQ(report.DataTop(), 500);
    report.AddToPageItems(0);
    EXPECT_EQ(report.DataTop(), 200);

    EXPECT_EQ(report.GotoPage(2), -1); // no page yet
    report.SetPageCount(3);
    // Pages count from 0, and a number out of range goes to the nearest page: with three pages -3
    // gives 0 and 3 gives 2. Only a report without pages answers -1.
    EXPECT_EQ(report.GotoPage(-3), 0);
    EXPECT_EQ(report.GotoPage(3), 2);
    EXPECT_EQ(report.GotoPage(1), 1);
    EXPECT_EQ(report.GetCurPage(), 1);

    EXPECT_EQ(report.GetCaption(), "Stampato con corvaBiz di Helmark");
    EXPECT_EQ(report.GetTitle(), "report");
    EXPECT_EQ(report.GetPrintCaption(), 1);
    EXPECT_EQ(report.GetPen(7).width(), 2);
    EXPECT_EQ(report.GetPen(0).color(), QColor(Qt::black));

    // Backslashes become slashes, and the directory keeps its closing slash so that a file name
    // can be appended directly. A bare file name has an empty directory.
    report.SetModulePath("C:\\Modelli\\fatture\\fattura.xml");
    EXPECT_EQ(report.GetModulePath(), "C:/Modelli/fatture/fattura.xml");
    EXPECT_EQ(report.GetModuleDir(), "C:/Modelli/fatture/");
    report.SetModulePath("fattura.xml");
    EXPECT_EQ(report.GetModuleDir(), "");
}
