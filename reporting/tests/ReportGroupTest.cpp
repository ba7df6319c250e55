/*
 * Checks how a data set breaks into groups while it is read: which headers and footers it prints,
 * in what order, and what the group functions hold at each row. Opening the set or moving to the
 * next row makes it hand header and footer elements to the report, where a recording subclass
 * keeps their texts instead of laying them out. The tests take those texts after a move and
 * compare them, then read the functions as fields named group.function. A set must be opened
 * before it is moved or read, and moving past its end throws.
 */
#include "dblib/CDBField.h"
#include "reporting/CDREGroup.h"
#include "reporting/IRecordset.h"
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace {

// A report that writes down, row by row, the texts of the group headers and footers the
// data set hands it, with the group the report had while each was built.
class CRecordingReport : public CDorvoReportEx {
public:
    // Stands in for the layout of a node, so the position is ignored and nothing is drawn. The
    // current group's name is added in brackets when there is one, which lets the tests tell
    // headers, built with a group set, from footers, built with none.
    void Process_Node(xercesc::DOMNode* node, int x, int y) override {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            return;
        m_row << GetDataText(static_cast<xercesc::DOMElement*>(node)) +
                     (GetCurrentGroup() ? QStringLiteral(" [%1]").arg(GetCurrentGroup()->m_strName)
                                        : QString());
    }
    // Ends one header or footer: the texts gathered since the last call become one entry, so the
    // two elements of the category footer read "F cat 16 su A".
    void NextRow() override {
        m_rows << m_row.join(' ');
        m_row.clear();
    }
    // Hands over the entries and empties the list, so a check sees just what was printed since the
    // previous one.
    QStringList Take() { return std::exchange(m_rows, {}); }

private:
    QStringList m_row;
    QStringList m_rows;
};

class ReportGroups : public ReportFixture {
protected:
    // Does the work of the fixture's load with the recording class; p_dsn has to be set before the
    // template is used, because the data source refers to it.
    std::unique_ptr<CRecordingReport> loadRecording(const QString& content) {
        auto report = std::make_unique<CRecordingReport>();
        report->SetParam("p_dsn", m_dsn);
        EXPECT_TRUE(report->CreateReport(writeTemplate("gruppi.xml", content)));
        return report;
    }
    static double number(IRecordset* set, const char* name) { return set->GetField(name)->AsDouble(); }
};

// The outer group comes first and the inner one second. Both have a function called "tot", so the
// group prefix is what tells cat.tot from sotto.tot.
const QString kTwoLevels = QStringLiteral(
    "<set id=\"righe\" datasource=\"db\"><query>SELECT * FROM R_RIGHE ORDER BY ID</query>"
    "<group name=\"cat\"><field name=\"categoria\"/><function name=\"tot\">SUM(VALORE)</function>"
    "<function name=\"n\">COUNT(VALORE)</function></group>"
    "<group name=\"sotto\"><field name=\"sotto\"/><function "
    "name=\"tot\">SUM(VALORE)</function></group></set>");
// The category footer names its group "CAT" although the set declares "cat": group names match
// without regard to case. Its second element prints a plain column, to show which row is being
// read while a footer is built.
const QString kTwoLevelsBody = QStringLiteral(
    "<body>"
    "<groupheader group=\"cat\"><data set=\"righe\" field=\"categoria\" prestr=\"H cat \"/></groupheader>"
    "<groupfooter group=\"CAT\"><data set=\"righe\" field=\"cat.tot\" type=\"number\" prestr=\"F cat \"/>"
    "<data set=\"righe\" field=\"categoria\" prestr=\"su \"/></groupfooter>"
    "<groupheader group=\"sotto\"><data set=\"righe\" field=\"sotto\" prestr=\"H sotto \"/></groupheader>"
    "<groupfooter group=\"sotto\"><data set=\"righe\" field=\"sotto.tot\" type=\"number\" prestr=\"F sotto "
    "\"/>"
    "</groupfooter>"
    "</body>");

} // namespace

TEST_F(ReportGroups, BreaksPrintFootersThenHeadersRowByRow) {
    addRow(1, "A", "x", "r1", 5.0, 0);
    addRow(2, "A", "x", "r2", 3.0, 0);
    addRow(3, "A", "y", "r3", 8.0, 0);
    addRow(4, "B", "x", "r4", 7.0, 0);
    addRow(5, "B", "x", "r5", 4.0, 0);
    addRow(6, "B", "y", "r6", 9.0, 0);
    addRow(7, "C", "y", "r7", 1.0, 0); // the category breaks, the subcategory goes on
    auto report = loadRecording(head(kTwoLevels) + kTwoLevelsBody);
    IRecordset* righe = report->GetRecordset("righe");
    ASSERT_TRUE(righe->Open(nullptr));

    // What each row should print, then the running functions with that row already included. At
    // row 4 the category changes from A to B, so cat.tot, 5 + 3 + 8 = 16, is printed and starts
    // again at 7. At row 7 only the category changes: sotto.tot keeps running from 9 to 10, since
    // a group breaks on its own column and not because an outer one broke.
    const struct {
        QStringList printed;
        double cat, sotto, n;
    } steps[] = {
        {{"H cat A [CAT]", "H sotto x [SOTTO]"}, 5, 5, 1},
        {{}, 8, 8, 2},
        {{"F sotto 8", "H sotto y [SOTTO]"}, 16, 8, 3},
        // Footers innermost first; while they are built the columns read the ended group's
        // last row.
        {{"F sotto 8", "F cat 16 su A", "H cat B [CAT]", "H sotto x [SOTTO]"}, 7, 7, 1},
        {{}, 11, 11, 2},
        {{"F sotto 11", "H sotto y [SOTTO]"}, 20, 9, 3},
        {{"F cat 20 su B", "H cat C [CAT]"}, 1, 10, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Opening the set already stands on the first row and has printed its headers, so the
        // first step must not move.
        if (i > 0)
            righe->MoveNext();
        ASSERT_FALSE(righe->IsEOF()) << i;
        EXPECT_EQ(report->Take(), steps[i].printed) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(number(righe, "cat.tot"), steps[i].cat) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(number(righe, "SOTTO.TOT"), steps[i].sotto) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(number(righe, "cat.n"), steps[i].n) << "row " << i + 1;
    }
    righe->MoveNext();
    EXPECT_TRUE(righe->IsEOF());
    // Running off the end closes the groups still open, innermost first, and prints no header.
    EXPECT_EQ(report->Take(), (QStringList{"F sotto 10", "F cat 1 su C"}));
    EXPECT_EQ(report->GetCurrentGroup(), nullptr);

    // Opened again, the functions start from nothing.
    righe->Close();
    ASSERT_TRUE(righe->Open(nullptr));
    // A sum carried over from the last category, which ended at 1, would read 6 here.
    EXPECT_DOUBLE_EQ(number(righe, "cat.tot"), 5);
}

TEST_F(ReportGroups, EmptyAndSingleRowSets) {
    auto report = loadRecording(head(kTwoLevels) + kTwoLevelsBody);
    IRecordset* righe = report->GetRecordset("righe");
    ASSERT_TRUE(righe->Open(nullptr));
    // With no rows there is no group to open, so neither headers nor footers are printed.
    EXPECT_TRUE(righe->IsEOF());
    EXPECT_TRUE(report->Take().isEmpty());
    // Closed before the row is added, so that the next opening runs the query again and finds it.
    righe->Close();

    addRow(1, "A", "x", "r1", 5.0, 0);
    ASSERT_TRUE(righe->Open(nullptr));
    EXPECT_EQ(report->Take(), (QStringList{"H cat A [CAT]", "H sotto x [SOTTO]"}));
    righe->MoveNext();
    EXPECT_EQ(report->Take(), (QStringList{"F sotto 5", "F cat 5 su A"}));
    EXPECT_THROW(righe->MoveNext(), CDBException); // past the end: no second footer
    EXPECT_TRUE(report->Take().isEmpty());
}

// The group's key is a column the query does not select. The table's category goes from A to B,
// yet the set stays one group: one header, a total of 5 + 3 = 8, and one footer at the end.
TEST_F(ReportGroups, AKeyColumnTheSetLacksNeverBreaks) {
    addRow(1, "A", "x", "r1", 5.0, 0);
    addRow(2, "B", "y", "r2", 3.0, 0);
    auto report =
        loadRecording(head("<set id=\"righe\" datasource=\"db\"><query>SELECT ID, VALORE FROM R_RIGHE "
                           "ORDER BY ID</query><group name=\"g\"><field name=\"categoria\"/>"
                           "<function name=\"tot\">SUM(VALORE)</function></group></set>") +
                      "<body><groupheader group=\"g\"><data set=\"righe\" field=\"id\"/></groupheader>"
                      "<groupfooter group=\"g\"><data set=\"righe\" field=\"g.tot\"/></groupfooter></body>");
    IRecordset* righe = report->GetRecordset("righe");
    ASSERT_TRUE(righe->Open(nullptr));
    // Nothing is taken before this move, so the single header checked next covers both rows.
    righe->MoveNext();
    EXPECT_EQ(report->Take(), QStringList{"1 [G]"});
    EXPECT_DOUBLE_EQ(number(righe, "g.tot"), 8);
    righe->MoveNext();
    EXPECT_EQ(report->Take(), QStringList{"8"});
    // A name that is no function of the group is looked up as a column.
    EXPECT_THROW(righe->GetField("g.manca"), CDBException);
    // An unknown group before the dot also ends in an exception, not in a null field.
    EXPECT_THROW(righe->GetField("x.tot"), CDBException);
}

// Covers the five function kinds on double, integer, decimal, text, timestamp and BIGINT columns.
// The set "tre" leaves out the fourth row, whose values are all NULL; "quattro" includes it.
// GRANDE is QTA + 3, that is 10, 7 and 12.
TEST_F(ReportGroups, FunctionsByKindAndColumnType) {
    addRow(1, "A", "x", "r1", 5.0, 7, 1.5, "1.50", QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    addRow(2, "A", "x", "r2", 3.0, 4, 2.25, "2.25", QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
    addRow(3, "A", "x", "r3", 8.0, 9, 10.0, "10.00", QDateTime(QDate(2024, 2, 20), QTime(9, 0)));
    addRow(4, "A", "x", "r4", QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
    QString functions;
    // Builds thirty functions named by kind and column, such as SUM_QTA; both sets receive the
    // same list through the repeated %1.
    for (const char* column : {"VALORE", "QTA", "PREZZO", "IMPORTO", "DATA", "GRANDE"})
        for (const char* kind : {"SUM", "COUNT", "AVG", "MIN", "MAX"})
            functions += QStringLiteral("<function name=\"%1_%2\">%1(%2)</function>").arg(kind, column);
    // The query is written straight into the XML, so its "less than" sign is escaped by hand,
    // which the fixture's set() would otherwise do.
    auto report =
        load(head(QStringLiteral("<set id=\"tre\" datasource=\"db\"><query>SELECT R_RIGHE.*, CAST(QTA + 3 AS "
                                 "BIGINT) AS GRANDE FROM R_RIGHE "
                                 "WHERE ID &lt;= 3 ORDER BY ID</query><group name=\"g\">"
                                 "<field name=\"categoria\"/>%1<function name=\"ultimo\">nome(NOME)"
                                 "</function></group></set>"
                                 "<set id=\"quattro\" datasource=\"db\"><query>SELECT R_RIGHE.*, CAST(QTA + "
                                 "3 AS BIGINT) AS GRANDE FROM R_RIGHE "
                                 "ORDER BY ID</query><group name=\"g\"><field name=\"categoria\"/>%1"
                                 "</group></set>")
                      .arg(functions)));
    IRecordset* tre = report->GetRecordset("tre");
    ASSERT_TRUE(tre->Open(nullptr));
    // The functions are read after the last row has been passed, so their final values must
    // outlive the end of the set.
    while (!tre->IsEOF())
        tre->MoveNext();
    // SUM and AVG turn the text column into numbers: 1.50 + 2.25 + 10.00 = 13.75. Dates have no
    // sum, which stays 0, but they are counted.
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"G.SUM_VALORE", 16},
        {"G.COUNT_VALORE", 3},
        {"G.AVG_VALORE", 16.0 / 3},
        {"G.MIN_VALORE", 3},
        {"G.MAX_VALORE", 8},
        {"G.SUM_QTA", 20},
        {"G.AVG_QTA", 20.0 / 3},
        {"G.MIN_QTA", 4},
        {"G.MAX_QTA", 9},
        {"G.SUM_PREZZO", 13.75},
        {"G.MIN_PREZZO", 1.5},
        {"G.MAX_PREZZO", 10},
        {"G.SUM_IMPORTO", 13.75},
        {"G.AVG_IMPORTO", 13.75 / 3},
        {"G.SUM_DATA", 0},
        {"G.COUNT_DATA", 3},
        // A BIGINT (read as text) compares as a number: 7 is below 10.
        {"G.SUM_GRANDE", 29},
        {"G.MIN_GRANDE", 7},
        {"G.MAX_GRANDE", 12},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(number(tre, c.name), c.value, 1e-9) << c.name;
    // AVG keeps its running sum: it reads the same twice.
    EXPECT_DOUBLE_EQ(number(tre, "G.AVG_VALORE"), number(tre, "G.AVG_VALORE"));
    // Dates and texts keep their own kind; texts compare as texts.
    EXPECT_EQ(tre->GetField("G.MIN_DATA")->AsDate().GetMonth(), 1);
    // The months differ from row to row, so the month alone identifies the row. Comparing days
    // would pick March 2 as the minimum.
    EXPECT_EQ(tre->GetField("G.MAX_DATA")->AsDate().GetMonth(), 3);
    EXPECT_EQ(tre->GetField("G.MIN_IMPORTO")->AsString(), "1.50");
    // As text "2.25" sorts above "10.00", because "2" comes after "1"; a numeric comparison would
    // give 10.00.
    EXPECT_EQ(tre->GetField("G.MAX_IMPORTO")->AsString(), "2.25");
    EXPECT_EQ(tre->GetField("G.ULTIMO")->AsString(), "r3");
    QString text;
    ASSERT_TRUE(tre->GetFieldText("G.AVG_VALORE", "number", 2, text));
    EXPECT_EQ(text, "5,33");

    // A row without values counts, but moves no minimum or maximum.
    IRecordset* quattro = report->GetRecordset("quattro");
    ASSERT_TRUE(quattro->Open(nullptr));
    while (!quattro->IsEOF())
        quattro->MoveNext();
    // A NULL taken as zero would make this minimum 0.
    EXPECT_DOUBLE_EQ(number(quattro, "G.MIN_VALORE"), 3);
    EXPECT_DOUBLE_EQ(number(quattro, "G.MIN_QTA"), 4);
    EXPECT_EQ(quattro->GetField("G.MIN_DATA")->AsDate().GetMonth(), 1);
    // COUNT counts rows, NULL or not, unlike COUNT(column) in SQL. The sum stays at 16.
    EXPECT_DOUBLE_EQ(number(quattro, "G.COUNT_VALORE"), 4);
    EXPECT_DOUBLE_EQ(number(quattro, "G.SUM_VALORE"), 16);
}
