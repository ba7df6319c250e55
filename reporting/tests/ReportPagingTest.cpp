#include "reporting/CDRTextBoxEx.h"
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

class ReportPaging : public ReportFixture {
protected:
    // Rows of categories (key CATEGORIA, subgroup SOTTO) with VALORE 1, 2, 3...
    void addCategories(const QStringList& categories, const QStringList& sub = {}) {
        for (int i = 0; i < categories.size(); ++i)
            addRow(i + 1, categories[i], sub.value(i, "x"), QStringLiteral("r%1").arg(i + 1), i + 1.0, i + 1);
    }
    static QString groups(const QString& more = QString()) {
        return QStringLiteral("<set id=\"righe\" datasource=\"db\"><query>SELECT * FROM R_RIGHE ORDER BY ID</query>"
                              "<group name=\"cat\"><field name=\"categoria\"/><function name=\"tot\">SUM(VALORE)"
                              "</function></group>%1</set>")
            .arg(more);
    }
    // A data section of rows `height` high, a header `header` high.
    static QString body(int height, int header, const QString& headerAttributes = QString(),
                        const QString& more = QString()) {
        return QStringLiteral("<body><groupheader group=\"cat\" %3><text height=\"%2\">H <data set=\"righe\" "
                              "field=\"categoria\"/></text></groupheader>"
                              "<groupfooter group=\"cat\"><text height=\"50\">F <data set=\"righe\" "
                              "field=\"categoria\"/> <data set=\"righe\" field=\"cat.tot\" type=\"number\" "
                              "decimaldigit=\"1\"/></text></groupfooter>%4"
                              "<datasection set=\"righe\"><data set=\"righe\" field=\"nome\" height=\"%1\"/>"
                              "</datasection></body>")
            .arg(height)
            .arg(header)
            .arg(headerAttributes, more);
    }
    static QStringList flat(const QList<QStringList>& rows) {
        QStringList texts;
        for (const QStringList& row : rows)
            texts << row.join(' ');
        return texts;
    }
};

} // namespace

TEST_F(ReportPaging, GroupHeadersAndFootersEndToEnd) {
    // No row: no header, no footer.
    auto report = build(head(groups()) + body(100, 100));
    EXPECT_TRUE(rowTexts(*report).isEmpty());
    EXPECT_EQ(report->GetPageCount(), 1);

    // One row: its header, the row, its footer.
    addCategories({"A"});
    report = build(head(groups()) + body(100, 100));
    EXPECT_EQ(flat(rowTexts(*report)), (QStringList{"H A", "r1", "F A 1,0"}));

    // Several: a footer shows the group that ended, its key and its totals.
    db().ExecuteSQL("DELETE FROM R_RIGHE");
    addCategories({"A", "A", "B", "C", "C"});
    report = build(head(groups()) + body(100, 100));
    EXPECT_EQ(flat(rowTexts(*report)), (QStringList{"H A", "r1", "r2", "F A 3,0", "H B", "r3", "F B 3,0", "H C", "r4",
                                                    "r5", "F C 9,0"}));
    // The groups die with their sets: no element points to one after Finalize.
    for (const CDRElementEx* element : report->GetReportItems())
        EXPECT_EQ(element->m_pGroup, nullptr);

    // Nested groups: footers innermost first, each with its own key; each group breaks on
    // its own key only (the subgroup y goes on from A to B).
    db().ExecuteSQL("DELETE FROM R_RIGHE");
    addCategories({"A", "A", "B"}, {"x", "y", "y"});
    report = build(head(groups("<group name=\"sotto\"><field name=\"sotto\"/></group>")) +
                   body(100, 100, QString(),
                        "<groupheader group=\"sotto\"><data set=\"righe\" field=\"sotto\" prestr=\"h \"/>"
                        "</groupheader><groupfooter group=\"sotto\"><data set=\"righe\" field=\"sotto\" "
                        "prestr=\"f \"/></groupfooter>"));
    EXPECT_EQ(flat(rowTexts(*report)), (QStringList{"H A", "h x", "r1", "f x", "h y", "r2", "F A 3,0", "H B", "r3",
                                                    "f y", "F B 3,0"}));
}

TEST_F(ReportPaging, GroupsOnNewPages) {
    addCategories({"A", "A", "B", "C"});
    // "startonnewpage": every group opens a page, the first one without an empty page before it.
    auto report = build(head(groups()) + body(100, 100, "startonnewpage=\"yes\""));
    ASSERT_EQ(report->GetPageCount(), 3);
    EXPECT_EQ(pageTexts(*report, 0), (QStringList{"H A", "r1", "r2", "F A 3,0"}));
    EXPECT_EQ(pageTexts(*report, 1), (QStringList{"H B", "r3", "F B 3,0"}));
    EXPECT_EQ(pageTexts(*report, 2), (QStringList{"H C", "r4", "F C 4,0"}));
    report = build(head(groups()) + body(100, 100, "startonnewpage=\"Yes\""));
    EXPECT_EQ(report->GetPageCount(), 1);

    // A group going on over pages repeats its header at their top unless "repeatonnewpage"
    // is exactly "no". Rows of 1000: a header and two rows a page.
    db().ExecuteSQL("DELETE FROM R_RIGHE");
    addCategories({"A", "A", "A", "A", "A"});
    const struct {
        const char* attribute;
        bool repeated;
    } cases[] = {{"", true}, {"repeatonnewpage=\"no\"", false}, {"repeatonnewpage=\"No\"", true}};
    for (const auto& c : cases) {
        report = build(head(groups()) + body(1000, 100, c.attribute));
        if (c.repeated) {
            ASSERT_EQ(report->GetPageCount(), 3) << c.attribute;
            EXPECT_EQ(pageTexts(*report, 1), (QStringList{"H A", "r3", "r4"})) << c.attribute;
            EXPECT_EQ(pageTexts(*report, 2), (QStringList{"H A", "r5", "F A 15,0"})) << c.attribute;
            // The repeated header is a copy of the group's own, placed at the page's top.
            int first = 0, last = 0;
            report->GetPageItemRange(1, first, last);
            EXPECT_EQ(report->GetReportItems()[first]->m_nRowTop, 0);
            EXPECT_EQ(report->GetReportItems()[first + 1]->m_nRowTop, 100);
        } else {
            ASSERT_EQ(report->GetPageCount(), 3) << c.attribute;
            EXPECT_EQ(pageTexts(*report, 1), (QStringList{"r3", "r4"})) << c.attribute;
        }
    }
}

TEST_F(ReportPaging, APageOpeningWithAGroupsOwnHeader) {
    // The inner group's header falls at the top of page 2: it is not repeated; the outer
    // group's header is, before it.
    addCategories({"A", "A", "A"}, {"x", "x", "y"});
    auto report = build(head(groups("<group name=\"sotto\"><field name=\"sotto\"/></group>")) +
                        "<body><groupheader group=\"cat\"><text height=\"100\">H <data set=\"righe\" "
                        "field=\"categoria\"/></text></groupheader>"
                        "<groupheader group=\"sotto\"><text height=\"100\">h <data set=\"righe\" "
                        "field=\"sotto\"/></text></groupheader>"
                        "<datasection set=\"righe\"><data set=\"righe\" field=\"nome\" height=\"1350\"/>"
                        "</datasection></body>");
    ASSERT_EQ(report->GetPageCount(), 2);
    EXPECT_EQ(pageTexts(*report, 0), (QStringList{"H A", "h x", "r1", "r2"}));
    EXPECT_EQ(pageTexts(*report, 1), (QStringList{"H A", "h y", "r3"}));
}

TEST_F(ReportPaging, PagingAlwaysAdvances) {
    addCategories({"A", "A", "A"});
    // A row taller than the page: cut to the page, its tall elements shortened; the next row
    // on the next page.
    auto report = build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID")) +
                        "<body><pageheader height=\"100\"/><datasection set=\"righe\">"
                        "<data set=\"righe\" field=\"nome\" top=\"200\" height=\"5000\"/>"
                        "<data set=\"righe\" field=\"id\" top=\"10\" height=\"10\"/></datasection></body>");
    ASSERT_EQ(report->GetPageCount(), 3);
    const QList<CDRElementEx*>& items = report->GetReportItems();
    EXPECT_EQ(items[0]->m_rect, CRect(0, 200, 0, 2870)); // 2970 less the page header
    EXPECT_EQ(items[1]->m_rect, CRect(0, 10, 0, 20));
    EXPECT_EQ(items[0]->m_nRowTop, 100);
    EXPECT_EQ(items[2]->m_nRowTop, 100);
    EXPECT_EQ(pageTexts(*report, 1), (QStringList{"r2", "2"}));

    // Headers that would fill the page with the row that opens it are not repeated: each row
    // gets a page of its own. A header that leaves room is.
    const struct {
        int header, pages;
        QStringList second;
    } cases[] = {{1000, 4, {"r2"}}, {400, 3, {"H A", "r2"}}};
    for (const auto& c : cases) {
        report = build(head(groups()) +
                       QStringLiteral("<body><groupheader group=\"cat\"><text height=\"%1\">H <data set=\"righe\" "
                                      "field=\"categoria\"/></text></groupheader><datasection set=\"righe\">"
                                      "<data set=\"righe\" field=\"nome\" height=\"2500\"/></datasection></body>")
                           .arg(c.header));
        ASSERT_EQ(report->GetPageCount(), c.pages) << c.header;
        EXPECT_EQ(pageTexts(*report, c.pages - 2), c.second) << c.header;
    }

    // A label row taller than the page goes alone on a page.
    report = build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID")) +
                   "<labels set=\"righe\" width=\"2000\" height=\"4000\"><data set=\"righe\" field=\"nome\"/></labels>");
    EXPECT_EQ(report->GetPageCount(), 3);
    EXPECT_EQ(pageTexts(*report, 2), QStringList{"r3"});
}

// A report without a data section (a notice, a message): its bands make one page, with the
// parameters in their texts and no data source at all; an empty body makes none.
TEST_F(ReportPaging, BandsWithoutADataSectionMakeOnePage) {
    const QString bands = QStringLiteral(
        "<body><reportheader height=\"300\"><text left=\"0\" top=\"0\" width=\"1000\" height=\"100\">Da: "
        "@p_mittente</text></reportheader><pageheader height=\"100\"><text left=\"0\" top=\"0\" width=\"1000\" "
        "height=\"80\">P</text></pageheader><pagefooter height=\"100\"><text left=\"0\" top=\"0\" "
        "width=\"1000\" height=\"80\">F</text></pagefooter><reportfooter height=\"100\"><hline left=\"0\" "
        "top=\"50\" right=\"2000\"/></reportfooter></body>");
    for (const QString& head : {QString(), ReportFixture::head(set("righe", "SELECT * FROM R_RIGHE"))}) {
        CDorvoReportEx report;
        report.SetParam("p_mittente", "Sala");
        if (!head.isEmpty())
            report.SetParam("p_dsn", m_dsn);
        ASSERT_TRUE(report.CreateReport(writeTemplate("bande.xml", head + bands)));
        ASSERT_TRUE(report.Finalize(&m_dc, false)) << head.toStdString();
        ASSERT_EQ(report.GetPageCount(), 1) << head.toStdString();
        ASSERT_EQ(report.GetReportHdrItems().size(), 1);
        EXPECT_EQ(elementText(report.GetReportHdrItems()[0]), "Da: Sala");
        // Every band drawn on the page: report header at the top margin, page header below
        // it, page footer above the report footer at the bottom.
        const QImage page = renderPage(report, 0);
        const int top = report.GetTopMargin();
        const int bottom = report.GetPageHeight() - report.GetBottomMargin();
        EXPECT_FALSE(ink(page, QRect(0, top, 2100, 100)).isEmpty());
        EXPECT_FALSE(ink(page, QRect(0, top + 300, 2100, 100)).isEmpty());
        EXPECT_FALSE(ink(page, QRect(0, bottom - 200, 2100, 100)).isEmpty());
        EXPECT_FALSE(ink(page, QRect(0, bottom - 100, 2100, 100)).isEmpty());
        EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
    }

    auto empty = build(head(set("righe", "SELECT * FROM R_RIGHE")) + "<body/>");
    EXPECT_EQ(empty->GetPageCount(), 0);
}

TEST_F(ReportPaging, HeadersAndFootersOnFirstAndLastPages) {
    addCategories({"A", "A", "A"});
    auto report = build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID"), "<margin top=\"100\" bottom=\"100\"/>") +
                        "<body>"
                        "<reportheader height=\"300\"><rectangle left=\"100\" width=\"200\" height=\"300\" "
                        "bgcolor=\"FF0000\"/></reportheader>"
                        "<pageheader height=\"200\"><rectangle left=\"100\" width=\"200\" height=\"200\" "
                        "bgcolor=\"00FF00\"/></pageheader>"
                        "<pagefooter height=\"200\"><rectangle left=\"100\" width=\"200\" height=\"200\" "
                        "bgcolor=\"0000FF\"/></pagefooter>"
                        "<reportfooter height=\"300\"><rectangle left=\"100\" width=\"200\" height=\"300\" "
                        "bgcolor=\"FFFF00\"/></reportfooter>"
                        "<datasection set=\"righe\"><rectangle left=\"1000\" width=\"100\" height=\"1500\"/>"
                        "</datasection></body>");
    ASSERT_EQ(report->GetPageCount(), 3);
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    const struct {
        int page, y;
        QColor color;
    } cases[] = {
        // Page 0: the report header under the top margin, the page header below it.
        {0, 250, red},
        {0, 500, green},
        {0, 2700, blue},
        // Page 1: the page header at the margin; no report header or footer.
        {1, 200, green},
        {1, 450, Qt::white},
        {1, 2700, blue},
        // The last page: the report footer at the bottom, the page footer above it.
        {2, 200, green},
        {2, 2700, yellow},
        {2, 2400, blue},
    };
    for (int page = 0; page < 3; ++page) {
        const QImage picture = renderPage(*report, page);
        for (const auto& c : cases)
            if (c.page == page) {
                EXPECT_EQ(QColor(picture.pixel(200, c.y)), c.color) << page << " " << c.y;
            }
        // The data rows under the headers: the first at 100 + 300 + 200 on page 0.
        const QRect rows = ink(picture, QRect(990, 0, 120, 2970));
        EXPECT_EQ(rows.top(), page == 0 ? 599 : 299) << page;
    }
    // Drawing a page outside the report draws nothing.
    EXPECT_TRUE(ink(renderPage(*report, 3), QRect(0, 0, 2100, 2970)).isEmpty());
}

// A header laid out in rows: a text that grows ("autoysize") pushes the rows below it down, and
// the header is as tall as its rows (never less than its own height), so the data start below
// it; a header without rows keeps the height it declares.
TEST_F(ReportPaging, AHeaderInRowsGrowsWithItsTexts) {
    const QString font = "<font id=\"testo\" face=\"DejaVu Sans\" size=\"10\"/><margin top=\"100\"/>";
    const QString longText = "una ragione sociale lunga che va a capo piu volte nella sua casella stretta";
    auto report = build(head(set("righe", "SELECT NOME FROM R_RIGHE"), font) +
                        "<body><pageheader height=\"100\"><row><text left=\"0\" top=\"0\" width=\"300\" "
                        "height=\"50\" font=\"testo\" multiline=\"autoysize\">" + longText +
                        "</text><text left=\"400\" top=\"0\" width=\"300\" height=\"50\" font=\"testo\">destra</text>"
                        "</row><row><text left=\"0\" top=\"10\" width=\"300\" height=\"50\" font=\"testo\">sotto</text>"
                        "</row></pageheader><datasection set=\"righe\"/></body>");
    const QList<CDRElementEx*>& items = report->GetPageHdrItems();
    ASSERT_EQ(items.size(), 3);
    const int grown = items[0]->m_rect.Height();
    EXPECT_GT(grown, 3 * 50); // several lines
    EXPECT_EQ(items[1]->m_rect.top, 100);              // beside it, at the margin
    EXPECT_EQ(items[2]->m_rect.top, 100 + grown + 10); // the next row below its tallest box
    EXPECT_EQ(report->GetPageHeaderHeight(), grown + 60);

    // Without rows the band keeps its height, whatever its content.
    auto fixed = build(head(set("righe", "SELECT NOME FROM R_RIGHE"), font) +
                       "<body><pageheader height=\"100\"><text left=\"0\" top=\"0\" width=\"300\" height=\"200\" "
                       "font=\"testo\">alta</text></pageheader><datasection set=\"righe\"/></body>");
    EXPECT_EQ(fixed->GetPageHeaderHeight(), 100);
}

TEST_F(ReportPaging, MultilineHeightsInDejaVu) {
    auto report = build(head(QString(), "<font id=\"testo\" face=\"Verdana\" size=\"10\"/>") +
                        "<body><datasection set=\"manca\"/></body>",
                        false);
    CFont* font = report->GetStyle("testo");
    ASSERT_NE(font, nullptr);
    m_dc.SelectObject(font);
    TEXTMETRIC tm;
    m_dc.GetTextMetrics(&tm);
    const int pitch = tm.tmHeight + tm.tmDescent;
    const int word = m_dc.GetTextExtent("parola").width();
    const int wordAndBlank = m_dc.GetTextExtent("parola ").width();
    m_dc.SelectObject(nullptr);
    const struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"uno\n\ntre", 2000, 3},      // an empty line counts one pitch
        {"parola parola", wordAndBlank + 2, 2}, // the blank begins the second piece
        {"parola parola", word + 2, 3},         // which then no longer fits the word
        {"parolaparola", word, 3},    // one character short: "parol", "aparo", "la"
        {"abc", 1, 3},                // narrower than a character: one a line
        {"", 100, 1},
    };
    for (const auto& c : cases) {
        CRect rect(0, 100, c.width, 0);
        report->CalcMultilineRect(rect, c.text, "testo");
        EXPECT_EQ(rect.bottom, 100 + c.lines * pitch) << c.text;
    }
    // An id the font list lacks measures in the context's current font.
    CRect rect(0, 0, 2000, 0);
    report->CalcMultilineRect(rect, "uno", "manca");
    EXPECT_GT(rect.bottom, 0);
    EXPECT_NE(rect.bottom, pitch);
}
