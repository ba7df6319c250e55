#include "reporting/CDRHlineEx.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

class ReportBuild : public ReportFixture {
protected:
    void addRows(int n) {
        for (int i = 1; i <= n; ++i)
            addRow(i, "A", "x", QStringLiteral("r%1").arg(i), i * 1.5, i);
    }
    static QList<QStringList> rows(const CDorvoReportEx& report) { return rowTexts(report); }
    static QString text(const CDRElementEx* element) { return elementText(element); }
    static const CDRElementEx* find(const QList<CDRElementEx*>& list, const QString& shown) {
        for (const CDRElementEx* e : list)
            if (text(e) == shown)
                return e;
        ADD_FAILURE() << "no element " << shown.toStdString();
        return nullptr;
    }
    static int top(const QList<CDRElementEx*>& list, const QString& shown) {
        const CDRElementEx* e = find(list, shown);
        return e ? e->m_rect.top : -1;
    }
};

const QString kRighe = QStringLiteral("SELECT * FROM R_RIGHE ORDER BY ID");

} // namespace

TEST_F(ReportBuild, HeadersAndFootersArePlacedOnTheSheet) {
    addRows(2);
    auto report = build(
        head(set("righe", kRighe) + set("due", "SELECT * FROM R_RIGHE WHERE ID <= 2 ORDER BY ID"),
             "<margin top=\"50\" bottom=\"40\"/>") +
        "<body>"
        "<module><text top=\"500\" height=\"30\">modulo</text></module>"
        "<reportheader height=\"200\"><text top=\"10\" height=\"30\">intestazione</text></reportheader>"
        "<pageheader height=\"300\"><text top=\"5\" height=\"20\">testata</text>"
        "<forset set=\"due\" yoffset=\"100\" top=\"0\" rowheight=\"30\"><data set=\"due\" field=\"nome\" "
        "top=\"5\" height=\"20\"/></forset></pageheader>"
        "<pagefooter height=\"80\"><text top=\"10\" height=\"20\">piede</text></pagefooter>"
        "<reportfooter height=\"120\"><text height=\"30\">chiusura</text></reportfooter>"
        "<datasection set=\"righe\"><data set=\"righe\" field=\"nome\" top=\"0\" height=\"40\"/>"
        "<forset set=\"due\" yoffset=\"100\" top=\"0\" rowheight=\"30\"><data set=\"due\" field=\"id\" top=\"5\" "
        "height=\"20\"/></forset></datasection>"
        "</body>");
    EXPECT_EQ(top(report->GetModuleItems(), "modulo"), 500);
    EXPECT_EQ(top(report->GetReportHdrItems(), "intestazione"), 10 + 50);
    EXPECT_EQ(top(report->GetPageHdrItems(), "testata"), 5 + 50);
    // A for-set's "yoffset" counts twice in a header (the loop's and the section's offset).
    EXPECT_EQ(top(report->GetPageHdrItems(), "r1"), 5 + 100 + 100 + 50);
    EXPECT_EQ(top(report->GetPageHdrItems(), "r2"), 5 + 30 + 100 + 100 + 50);
    EXPECT_EQ(top(report->GetPageFtrItems(), "piede"), 10 + 2970 - 80 - 40);
    EXPECT_EQ(top(report->GetReportFtrItems(), "chiusura"), 2970 - 40 - 120);
    // Once in the body.
    const QList<QStringList> data = rows(*report);
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data[0], (QStringList{"r1", "1", "2"}));
    EXPECT_EQ(report->GetReportItems()[1]->m_rect.top, 5 + 100);
    EXPECT_EQ(report->GetReportItems()[2]->m_rect.top, 5 + 30 + 100);
}

TEST_F(ReportBuild, DataSectionsRowsAndForSets) {
    addRows(3);
    auto report = build(head(set("righe", kRighe) + set("vuoto", "SELECT * FROM R_RIGHE WHERE ID > 100") +
                             set("due", "SELECT * FROM R_RIGHE WHERE ID <= 2 ORDER BY ID") +
                             set("uno", "SELECT * FROM R_RIGHE WHERE ID = 1")) +
                        "<body>"
                        "<datasection set=\"vuoto\"><data set=\"vuoto\" field=\"nome\"/></datasection>"
                        "<datasection set=\"righe\"><row><data set=\"righe\" field=\"nome\"/></row>"
                        "<row><data set=\"righe\" field=\"id\"/><text>x</text></row></datasection>"
                        "<datasection set=\"due\">"
                        "<forset set=\"righe\" top=\"100\" rowheight=\"50\"><data set=\"righe\" field=\"id\" "
                        "height=\"10\"/></forset>"
                        "<forset set=\"uno\" yoffset=\"20\" top=\"0\" rowheight=\"0\"><forset set=\"righe\" "
                        "yoffset=\"7\"><data set=\"righe\" field=\"nome\" top=\"1\"/></forset>"
                        "<data set=\"uno\" field=\"id\" top=\"2\"/></forset>"
                        "</datasection>"
                        "</body>");
    const QList<QStringList> data = rows(*report);
    // An empty set adds no row; two "row" children make two rows a record.
    ASSERT_GE(data.size(), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data[2 * i], QStringList{QStringLiteral("r%1").arg(i + 1)});
        EXPECT_EQ(data[2 * i + 1], (QStringList{QString::number(i + 1), "x"}));
    }
    // For-set rows at top + n × rowheight; the nested loop's end resets the row offset.
    ASSERT_EQ(data.size(), 8);
    const QList<CDRElementEx*>& items = report->GetReportItems();
    const int first = report->GetRowItems()[5] + 1;
    QList<int> tops;
    for (int i = first; i < first + 3; ++i)
        tops << items[i]->m_rect.top;
    EXPECT_EQ(tops, (QList<int>{100, 150, 200}));
    // The inner loop: yoffset 7 + top 1 (the outer's offset is replaced by the inner's)...
    EXPECT_EQ(text(items[first + 3]), "r1");
    EXPECT_EQ(items[first + 3]->m_rect.top, 1 + 7);
    // ...and after it the outer loop's element has no "yoffset" any more.
    EXPECT_EQ(text(items[first + 6]), "1");
    EXPECT_EQ(items[first + 6]->m_rect.top, 2);
}

TEST_F(ReportBuild, LabelSheets) {
    addRows(4);
    auto report = build(
        head(set("righe", kRighe), "<param id=\"p_printfirstrow\" value=\"no\"/>") +
        "<labels set=\"righe\" width=\"600\" height=\"300\" topmargin=\"20\" bottommargin=\"50\" "
        "printfirstrow=\"@p_printfirstrow\">"
        "<data set=\"righe\" field=\"nome\" left=\"10\" top=\"5\" height=\"40\"/>"
        "<hline left=\"30\" right=\"90\" top=\"60\"/></labels>");
    const QList<QStringList> data = rows(*report);
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data[0].size(), 6);
    EXPECT_EQ(data[1].size(), 2);
    const QList<CDRElementEx*>& items = report->GetReportItems();
    EXPECT_EQ(items[0]->m_rect.left, 10);
    EXPECT_EQ(items[2]->m_rect.left, 610);
    EXPECT_EQ(items[4]->m_rect.left, 1210);
    EXPECT_EQ(items[6]->m_rect.left, 10); // 1800 + 600 is beyond 2100
    // A line keeps its template position on every label.
    for (int i : {1, 3, 5, 7}) {
        ASSERT_NE(dynamic_cast<const CDRHlineEx*>(items[i]), nullptr);
        EXPECT_EQ(items[i]->m_rect, CRect(30, 60, 90, 61));
    }
    // "printfirstrow" "no": the first row of labels of every page stays empty.
    EXPECT_EQ(report->GetPageHeaderHeight(), 20 + 300 + 50);
    EXPECT_EQ(items[0]->m_nRowTop, 370);
    EXPECT_EQ(items[6]->m_nRowTop, 740);
    EXPECT_EQ(report->GetPageCount(), 1);
}

TEST_F(ReportBuild, MissingSetsAndColumns) {
    addRows(2);
    // A data section without its set fails the report, without a message.
    auto report = build(head(set("righe", kRighe)) + "<body><datasection set=\"manca\"/></body>", false);
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(report->GetPageCount(), 0);

    // A label sheet shows why.
    report = build(head(set("righe", kRighe)) + "<labels set=\"manca\" width=\"100\" height=\"100\"/>", false);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText().toStdString(), QStringLiteral("DorvoReporting(labels)\nError type: db error\nReport: %1\nInfo:\n"
                                                     "\tset manca\n\trecordset not found")
                                         .arg(report->GetModulePath())
                                         .toStdString());
    m_messages.Clear();

    // A for-set shows nothing.
    report = build(head(set("righe", kRighe)) +
                   "<body><datasection set=\"righe\"><text>t</text><forset set=\"manca\"><text>f</text></forset>"
                   "</datasection></body>");
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(rows(*report), (QList<QStringList>{{"t"}, {"t"}}));

    // A column the set lacks: the step's message with the set and the engine's text.
    report = build(head(set("righe", kRighe)) +
                       "<body><datasection set=\"righe\"><data set=\"righe\" field=\"manca\"/></datasection></body>",
                   false);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText().toStdString(), QStringLiteral("DorvoReporting(datasection)\nError type: db error\nReport: %1\n"
                                                     "Info:\n\tset righe\n\tCODBCRecordset::Field: Field manca not found.")
                                         .arg(report->GetModulePath())
                                         .toStdString());
    m_messages.Clear();
    report = build(head(set("righe", kRighe) + set("altre", kRighe)) +
                       "<body><datasection set=\"righe\"><forset set=\"altre\"><data set=\"altre\" field=\"manca\"/>"
                       "</forset></datasection></body>",
                   true);
    ASSERT_EQ(m_messages.Count(), 2); // one a row
    EXPECT_TRUE(m_messages.LastText().startsWith("DorvoReporting(forset)\nError type: db error\n"));
    m_messages.Clear();
    // A for-set over the set its data section goes through would start the section again:
    // it shows nothing.
    report = build(head(set("righe", kRighe)) +
                   "<body><datasection set=\"righe\"><data set=\"righe\" field=\"id\"/><forset set=\"righe\">"
                   "<data set=\"righe\" field=\"manca\"/></forset></datasection></body>");
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(rows(*report), (QList<QStringList>{{"1"}, {"2"}}));
    // Nor does a sub-section over it, or a loop over it in a group header (which the set's
    // first move prints, so that the loop would open the set again, for ever).
    report = build(head(set("righe", kRighe, "<group name=\"cat\"><field name=\"categoria\"/></group>")) +
                   "<body><groupheader group=\"cat\"><text>h</text><forset set=\"righe\"><text>f</text></forset>"
                   "</groupheader><datasection set=\"righe\"><data set=\"righe\" field=\"id\"/>"
                   "<subdatasection set=\"righe\"><text>s</text></subdatasection></datasection></body>");
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(rows(*report), (QList<QStringList>{{"h"}, {"1"}, {"2"}}));
}
