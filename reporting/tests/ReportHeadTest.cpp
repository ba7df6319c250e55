/*
 * Checks what a report takes from its template when it is loaded: margins, sheet, parameters,
 * fonts, sections and data sources. CreateReport reads the file and the getters then show the
 * result, without building pages. Several tests load twice or change the report afterwards,
 * because some state starts again with a template while other state carries over.
 */
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

class ReportHead : public ReportFixture {};

} // namespace

// Margins within one template add up, so top is 50 + 50 = 100, and text that is no number counts
// as 0. The second load must give 100 again, not 200.
TEST_F(ReportHead, MarginsAddUpAndStartAgainAtEveryLoad) {
    const QString path =
        writeTemplate("margini.xml", "<head><margin top=\"50\" left=\"20\"/>"
                                     "<margin top=\"50\" bottom=\"30\" right=\"x\"/></head>");
    CDorvoReportEx report;
    ASSERT_TRUE(report.CreateReport(path));
    EXPECT_EQ(report.GetTopMargin(), 100);
    EXPECT_EQ(report.GetLeftMargin(), 20);
    EXPECT_EQ(report.GetBottomMargin(), 30);
    EXPECT_EQ(report.GetRightMargin(), 0);
    ASSERT_TRUE(report.CreateReport(path));
    EXPECT_EQ(report.GetTopMargin(), 100);
    EXPECT_EQ(report.GetLeftMargin(), 20);
}

TEST_F(ReportHead, SheetSetsPaperAndPage) {
    // Sizes are in tenths of a millimetre, so A4 is 2100 by 2970. Landscape swaps the page's sides
    // but leaves the paper's as they are. Type and orientation are case-sensitive: "A4" gives type
    // -1 and "Portrait" gives orientation 0, both leaving the sizes alone.
    const struct {
        const char* sheet;
        int type, orientation, paperWidth, paperHeight, pageWidth, pageHeight;
    } cases[] = {
        {R"(type="a4" orientation="portrait")", 0, 1, 2100, 2970, 2100, 2970},
        {R"(type="a4" orientation="landscape")", 0, 2, 2100, 2970, 2970, 2100},
        {R"(type="a4ext" orientation="portrait")", 1, 1, 2100, 3000, 2100, 3000},
        {R"(type="personal" width="1000" height="1500" orientation="landscape")", 2, 2, 1000, 1500, 1500,
         1000},
        // Without an orientation the page stays as the engine had it.
        {R"(type="personal" width="1000" height="1500")", 2, 0, 1000, 1500, 2100, 2970},
        // Another type keeps the paper the engine had; an orientation turns it.
        {R"(type="lettera" orientation="landscape")", -1, 2, 2100, 2970, 2970, 2100},
        {R"(type="A4" orientation="Portrait")", -1, 0, 2100, 2970, 2100, 2970},
    };
    for (const auto& c : cases) {
        // A new report for each case, since paper and page carry over from one template to the
        // next and would alter the cases that expect the starting size.
        CDorvoReportEx report;
        ASSERT_TRUE(report.CreateReport(writeTemplate(
            "foglio.xml", QStringLiteral("<head><sheet %1/></head>").arg(QLatin1String(c.sheet)))))
            << c.sheet;
        EXPECT_EQ(report.GetSheetType(), c.type) << c.sheet;
        EXPECT_EQ(report.GetPageOrientation(), c.orientation) << c.sheet;
        EXPECT_EQ(report.GetSheetWidth(), c.paperWidth) << c.sheet;
        EXPECT_EQ(report.GetSheetHeight(), c.paperHeight) << c.sheet;
        EXPECT_EQ(report.GetPageWidth(), c.pageWidth) << c.sheet;
        EXPECT_EQ(report.GetPageHeight(), c.pageHeight) << c.sheet;
    }
}

// A parameter that already has a value is not replaced by a template, whether the caller or an
// earlier template set it. Paper and page also survive a template without a sheet, while margins
// do not.
TEST_F(ReportHead, ASecondTemplateKeepsTheCallersParametersAndThePaper) {
    CDorvoReportEx report;
    report.SetParam("titolo", "dal chiamante");
    ASSERT_TRUE(report.CreateReport(writeTemplate(
        "primo.xml", "<head><param id=\"titolo\" value=\"dal modello\"/><param id=\"nuovo\" value=\"1\"/>"
                     "<sheet type=\"personal\" width=\"1000\" height=\"1500\" orientation=\"landscape\"/>"
                     "<margin top=\"40\"/></head>")));
    EXPECT_EQ(report.GetParams().value("titolo"), "dal chiamante");
    EXPECT_EQ(report.GetParams().value("nuovo"), "1");

    ASSERT_TRUE(
        report.CreateReport(writeTemplate("secondo.xml", "<head><param id=\"nuovo\" value=\"2\"/></head>")));
    EXPECT_EQ(report.GetParams().value("titolo"), "dal chiamante");
    // Still the first template's value: to the second load it is a parameter already set.
    EXPECT_EQ(report.GetParams().value("nuovo"), "1");
    // The landscape page of the first template, 1000 by 1500 turned, is kept.
    EXPECT_EQ(report.GetPageWidth(), 1500);
    EXPECT_EQ(report.GetPageHeight(), 1000);
    EXPECT_EQ(report.GetSheetType(), CDorvoReportEx::sheetPersonal);
    // The earlier margin of 40 is gone, because margins restart at each load.
    EXPECT_EQ(report.GetTopMargin(), 0);
}

TEST_F(ReportHead, IdenticalFontsShareOneObject) {
    auto report = load("<head>"
                       "<font id=\"a\" face=\"Arial\" size=\"10\" bold=\"yes\"/>"
                       "<font id=\"b\" face=\"Arial\" size=\"10\" bold=\"yes\"/>"
                       "<font id=\"c\" face=\"Arial\" size=\"10\" bold=\"yes\"/>"
                       "<font id=\"d\" face=\"Arial\" size=\"10\" bold=\"Yes\"/>"
                       "<font id=\"e\" face=\"Times New Roman\" size=\"12\" italic=\"yes\" underline=\"yes\" "
                       "strikeout=\"yes\"/>"
                       "</head>");
    // Fonts are compared by their attributes, not by id, so a, b and c lead to the same object and
    // its address can be compared.
    CDorvoReportEx::CFontInfo* a = report->GetFontInfo("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(report->GetFontInfo("b"), a);
    EXPECT_EQ(report->GetFontInfo("c"), a);
    // Counts the ids beyond the first: three ids share the font, which gives 2.
    EXPECT_EQ(a->m_nShareCount, 2);
    EXPECT_EQ(a->m_lf.lfWeight, FW_BOLD);
    EXPECT_EQ(a->m_lf.lfHeight, 10);
    EXPECT_EQ(a->m_nPointSize, 10);
    // "Yes" is not "yes": not bold, so another font.
    EXPECT_NE(report->GetFontInfo("d"), a);
    EXPECT_EQ(report->GetFontInfo("d")->m_lf.lfWeight, FW_NORMAL);
    const CDorvoReportEx::CFontInfo* e = report->GetFontInfo("e");
    EXPECT_EQ(e->m_lf.lfFaceName, "Times New Roman");
    EXPECT_TRUE(e->m_lf.lfItalic && e->m_lf.lfUnderline && e->m_lf.lfStrikeOut);

    // Redefining a sharing id leaves the others their font.
    report->AddFont("b", "Verdana", 8, false, false, false, false);
    // Giving "b" a new font must not edit the shared object, or "a" and "c" would turn into
    // Verdana too. It detaches "b", and the count falls from 2 to 1.
    EXPECT_EQ(report->GetFontInfo("a"), a);
    EXPECT_EQ(report->GetFontInfo("c"), a);
    EXPECT_EQ(a->m_nShareCount, 1);
    EXPECT_EQ(report->GetFontInfo("b")->m_lf.lfFaceName, "Verdana");
    EXPECT_EQ(report->GetFontInfo(""), nullptr);
    // The face name is cut at 31 characters.
    report->AddFont("f", QString(40, QChar('F')), 9, false, false, false, false);
    // The Windows LOGFONT face name holds 32 characters including the terminator, which leaves 31.
    EXPECT_EQ(report->GetFontInfo("f")->m_lf.lfFaceName, QString(31, QChar('F')));

    // The clean-up destroys each object once (run under a leak and double-free checker).
    report->DoCleanup(1);
    // An argument of 1 drops the fonts but keeps the parameters; 0 clears the parameters as well.
    // After the first call the font pointers taken above must not be used.
    EXPECT_EQ(report->GetFontInfo("a"), nullptr);
    EXPECT_EQ(report->GetParams().value("p_dsn"), m_dsn);
    report->DoCleanup(0);
    EXPECT_TRUE(report->GetParams().isEmpty());
}

// Loading records sections without resolving what they name: the sets "a" and "b" and the group
// "manca" are not defined anywhere in the template.
TEST_F(ReportHead, SectionsAreRememberedWithTheirHeights) {
    auto report = load("<head><set id=\"s\" datasource=\"nessuno\"/></head>"
                       "<body><reportheader height=\"120\"/><pageheader height=\"80\"/>"
                       "<pagefooter height=\"60\"/><reportfooter height=\"40\"/><pageheader height=\"90\"/>"
                       "<datasection set=\"a\"/><groupheader group=\"manca\"/></body><labels set=\"b\"/>");
    EXPECT_EQ(report->GetReportHeaderHeight(), 120);
    EXPECT_EQ(report->GetPageHeaderHeight(), 90); // a later one replaces the earlier
    EXPECT_EQ(report->GetPageFooterHeight(), 60);
    EXPECT_EQ(report->GetReportFooterHeight(), 40);
    EXPECT_NE(report->GetPageHeaderElement(), nullptr);
    // The labels element counts as a data section too, although it stands outside the body; it
    // comes second, in document order.
    ASSERT_EQ(report->GetDataSections().size(), 2);
    EXPECT_EQ(CDorvoReportEx::GetAttributeValue(report->GetDataSections().at(1), "set"), "b");
    // The set named a data source that does not exist.
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "Datasource nessuno non trovato");
    // The set is not created when its data source is missing, so callers asking for it must expect
    // null.
    EXPECT_EQ(report->GetRecordset("s"), nullptr);
}
