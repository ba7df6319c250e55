/*
 * Checks how a list wider or longer than a page is spread over printed sheets. SplitColumns cuts
 * the columns after column 0 into groups, using a pixel limit that PageWidthLimit derives from the
 * paper width and the screen. Print then puts each group on its own run of sheets. The tests check
 * the arithmetic directly, then print to PDF files in a temporary folder and compare page counts
 * with it.
 */
#include "ListTestSupport.h"
#include "TestPdf.h"

#include "controls/CListCtrlDataPage.h"
#include "controls/CListCtrlPrintJob.h"
#include "platform/testing/PdfPageCount.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;
using Job = CDorvoListCtrl::CListCtrlPrintJob;

namespace {

// A4 portrait with 10 mm margins: 190 mm of printable width.
void setUpPdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

// Column 0 of 100 pixels and `others` columns of `width` pixels, with `rows` rows.
void Fill(CDorvoListCtrl& list, int others, int width, int rows) {
    AddColumns(list, {{"Codice", T::eText, 100}});
    // Titles count from 1, so the number in a title equals the column's index. Cell texts combine
    // row and column: row 2 has ART2, then 2000.50, 2001.50 and so on.
    for (int c = 0; c < others; ++c)
        AddColumns(list, {{QStringLiteral("Colonna %1").arg(c + 1), T::eEuro, width, LVCFMT_RIGHT}});
    for (int r = 0; r < rows; ++r) {
        QStringList texts{QStringLiteral("ART%1").arg(r)};
        for (int c = 0; c < others; ++c)
            texts << QString::number(r * 1000 + c) + QStringLiteral(".50");
        AddRow(list, texts);
    }
}

} // namespace

TEST(CDorvoListPrint, ColumnsAreSplitOverPagesAfterColumnZero) {
    using Groups = std::vector<std::pair<int, int>>;
    // Column 0's width counts in every group. From 100, columns 1 and 2 bring the sum to 400, and
    // column 3 makes 550, which passes 500 and closes the group with 3 inside. The sum starts
    // again from 100 for column 4, and column 7 is left as a group of its own.
    EXPECT_EQ(Job::SplitColumns({100, 150, 150, 150, 150, 150, 150, 150}, 500.0),
              (Groups{{1, 3}, {4, 6}, {7, 7}}))
        << "the column that overflows is included";
    EXPECT_EQ(Job::SplitColumns({100, 100, 100}, 500.0), (Groups{{1, 2}}));
    // A column wider than the limit still gets a group: 100 + 600 closes {1, 1} at once, and 50
    // goes into the next.
    EXPECT_EQ(Job::SplitColumns({100, 600, 50}, 500.0), (Groups{{1, 1}, {2, 2}}));
    EXPECT_EQ(Job::SplitColumns({100}, 500.0), Groups{});
    EXPECT_EQ(Job::SplitColumns({}, 500.0), Groups{});

    // Two thirds of the printable width at the screen's pixels per centimetre.
    CDorvoListCtrl list;
    const QScreen* screen = list.screen();
    ASSERT_NE(screen, nullptr);
    // Screen width in pixels over millimetres, times 10, gives pixels per centimetre. A screen of
    // 1920 pixels and 480 mm gives 40, so 19 cm of paper yields 760 and a limit of about 506.67.
    const double perCm = 10.0 * screen->geometry().width() / screen->physicalSize().width();
    EXPECT_NEAR(Job(&list, true).PageWidthLimit(190.0), 19.0 * perCm * 2.0 / 3.0, 1e-9);
}

TEST(CDorvoListPrint, AWideListPrintsEachColumnGroupOnItsOwnSheets) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDorvoListCtrl list;
    Fill(list, 7, 150, 5);

    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, dir.filePath("wide.pdf"));
    // The limit depends on the screen the test runs on, so the expected number of groups is
    // computed here instead of being written as a constant.
    const double limit =
        Job(&list, true).PageWidthLimit(printer.pageLayout().paintRect(QPageLayout::Millimeter).width());
    // Must mirror the Fill call above: 100 for column 0 and seven columns of 150.
    std::vector<int> widths{100};
    widths.resize(8, 150);
    const size_t groups = Job::SplitColumns(widths, limit).size();
    ASSERT_GE(groups, 2u) << "the list must be wider than a page";
    ASSERT_TRUE(list.Print(printer));
    // The printer is still alive at this point, so the count relies on Print having finished the
    // document before it returned.
    EXPECT_EQ(PdfPageCount(dir.filePath("wide.pdf")), static_cast<int>(groups));

    // The same columns made narrow enough fit one page.
    CDorvoListCtrl narrow;
    Fill(narrow, 7, 20, 5);
    for (int c = 1; c < narrow.GetColumnCount(); ++c)
        narrow.SetColumnWidth(c, 20); // narrower than their titles (set as the user can)
    QPrinter one(QPrinter::HighResolution);
    setUpPdf(one, dir.filePath("narrow.pdf"));
    ASSERT_TRUE(narrow.Print(one));
    EXPECT_EQ(PdfPageCount(dir.filePath("narrow.pdf")), 1);
}

TEST(CDorvoListPrint, LongListsBreakOntoNewSheetsForEveryGroup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDorvoListCtrl oneGroup;
    // Columns of 100 + 100 + 100 pixels are meant to form a single group, so the sheet count
    // measures the row breaks alone.
    Fill(oneGroup, 2, 100, 300);
    QPrinter first(QPrinter::HighResolution);
    setUpPdf(first, dir.filePath("one.pdf"));
    ASSERT_TRUE(oneGroup.Print(first));
    const int sheets = PdfPageCount(dir.filePath("one.pdf"));
    EXPECT_GE(sheets, 3) << "300 rows need several sheets";

    // Three column groups: three runs of the same number of sheets.
    CDorvoListCtrl threeGroups;
    // Each 450-pixel column passes the limit together with column 0 (550 against about 506 in the
    // example above), so each forms its own group. A limit of 550 or more would merge columns and
    // change the count.
    Fill(threeGroups, 3, 450, 300);
    QPrinter second(QPrinter::HighResolution);
    setUpPdf(second, dir.filePath("three.pdf"));
    ASSERT_TRUE(threeGroups.Print(second));
    // Holds because both lists have 300 rows and the row breaks do not depend on the column group.
    EXPECT_EQ(PdfPageCount(dir.filePath("three.pdf")), 3 * sheets);
}

TEST(CDorvoListPrint, AListWithColumnZeroAlonePrintsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDorvoListCtrl list;
    AddColumns(list, {{"Codice"}});
    AddRow(list, {"x"});
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, dir.filePath("none.pdf"));
    // With column 0 alone SplitColumns returns no groups, so there is nothing to paint. Print
    // still reports success, and the absent file shows that no document was started.
    EXPECT_TRUE(list.Print(printer));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    EXPECT_EQ(CDorvoListCtrl::CListCtrlDataPage::FooterText(),
              QStringLiteral("Stampato con corvaBiz di Helmark"));
}
