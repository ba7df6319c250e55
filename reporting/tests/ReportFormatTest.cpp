/*
 * Checks the text a report gives for a column, a data element and an expression, with a dot
 * between thousands and a comma before decimals. The first test opens a recordset on one row of
 * constants and asks it for texts directly. The second goes through the report, sending the child
 * elements of a page header in document order to GetDataText or GetExpressionText.
 */
#include "reporting/IRecordset.h"
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace {

class ReportFormat : public ReportFixture {};

// One row with a column per type or spelling under test; RDB$DATABASE is Firebird's one-row system
// table. The double nearest to 2.675 lies just below it, so D2675 printing as 2,68 needs rounding
// by the decimal value.
const char* const kValues =
    "SELECT CAST(1234567.891 AS DOUBLE PRECISION) AS D, CAST(-1234 AS DOUBLE PRECISION) AS DNEG, "
    "CAST(2.675 AS DOUBLE PRECISION) AS D2675, CAST(1234567 AS INTEGER) AS L, CAST(-12 AS SMALLINT) AS SH, "
    "CAST(2.675 AS NUMERIC(15,3)) AS N, CAST(12.05 AS NUMERIC(9,2)) AS N1205, '1234.5' AS S, '2.675 kg' AS SKG, "
    "'1234.9' AS SINT, '-12.05' AS SNEG, '12.05' AS S1205, 'abc' AS T, '400638133393' AS EAN, "
    "TIMESTAMP '2012-03-05 14:07:09' AS TS, CAST(NULL AS INTEGER) AS NUL, TRUE AS B "
    "FROM RDB$DATABASE";

} // namespace

TEST_F(ReportFormat, ColumnsAreWrittenInItalianFromTheirExactValue) {
    auto report = load(head(set("v", kValues)));
    IRecordset* v = report->GetRecordset("v");
    ASSERT_TRUE(v->Open(nullptr));
    // Column type matters as well as format: the integer column L ignores "number" and prints no
    // separators. The double 1234567.891 rounds to 1.234.568 as "integer", while the text 1234.9
    // is cut to 1.234. A precision of -3 acts as no decimals, and format names are case-sensitive,
    // so "Date" fails where "date" works.
    const struct {
        const char* field;
        const char* format;
        int precision;
        bool result;
        const char* text;
    } cases[] = {
        {"D", "number", 2, true, "1.234.567,89"},
        {"D", "integer", 2, true, "1.234.568"},
        {"D", "", 0, true, "1.234.568"},
        {"DNEG", "double", 0, true, "-1.234"},
        {"D2675", "float", 2, true, "2,68"},
        {"D", "number", -3, true, "1.234.568"},
        {"L", "number", 2, true, "1234567"},
        {"SH", "", 0, true, "-12"},
        {"N", "number", 2, true, "2,68"},
        {"N", "", 0, true, "2.675"},
        {"S", "literal", 2, true, "milleduecentotrentaquattro/50"},
        {"S", "literal", 0, true, "milleduecentotrentacinque"}, // rounded to no decimals
        {"S1205", "literal", 2, true, "dodici/05"},
        {"N1205", "literal", 2, true, "dodici/05"},
        {"SNEG", "literal", 2, true, ""},
        {"S", "number", 3, true, "1.234,500"},
        {"SKG", "number", 2, true, "2,68"},
        {"SINT", "integer", 0, true, "1.234"},
        {"T", "integer", 0, true, "0"},
        {"T", "other", 0, true, "abc"},
        {"EAN", "ean13", 0, true, nullptr},
        {"TS", "date", 0, true, "05/03/2012"},
        {"TS", "time", 0, true, "14:07:09"},
        {"TS", "datetime", 0, true, "05/03/2012 14:07:09"},
        {"TS", "datetimenosecond", 0, true, "05/03/2012 14:07"},
        {"TS", "Date", 0, false, ""},
        {"B", "", 0, false, ""},
    };
    for (const auto& c : cases) {
        // The starting text reveals whether a call writes its output: the rows that return false
        // must still empty it.
        QString text = QStringLiteral("prima");
        EXPECT_EQ(v->GetFieldText(c.field, c.format, c.precision, text), c.result)
            << c.field << " " << c.format;
        if (c.text)
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.field << " " << c.format;
        else
            EXPECT_FALSE(text.isEmpty() || text == "prima") << c.field << " " << c.format;
    }
    // A NULL leaves the text as it was.
    QString text = QStringLiteral("prima");
    EXPECT_TRUE(v->GetFieldText("NUL", "number", 2, text));
    EXPECT_EQ(text, "prima");
    // A missing column throws, whereas an unsuitable format returns false.
    EXPECT_THROW(v->GetFieldText("MANCA", "", 0, text), CDBException);
}

TEST_F(ReportFormat, DataAndExpressionTexts) {
    addRow(1, "A", "x", "uno", 1234.5, 3);
    addRow(2, "A", "x", "", 0.0, 0);
    auto report =
        load(head(set("uno", "SELECT * FROM R_RIGHE WHERE ID = 1") +
                  set("vuoto", "SELECT * FROM R_RIGHE WHERE ID = 2")) +
             "<body><pageheader>"
             "<data set=\"uno\" field=\"valore\" type=\"number\" decimaldigit=\"@dec\" prestr=\"[\" "
             "poststr=\"]\"/>"
             "<data set=\"uno\" field=\"nome\" startonnewline=\"yes\" prestr=\"Nome: \"/>"
             "<data set=\"vuoto\" field=\"nome\" prestr=\"Nome: \" poststr=\"!\"/>"
             "<data set=\"manca\" field=\"nome\" prestr=\"x\"/>"
             "<expression decimaldigit=\"-1\">2*3</expression>"
             "<expression decimaldigit=\"2\" prestr=\"= \">10/4</expression>"
             "<expression>@uno.qta * 1000</expression>"
             "<expression>1/0</expression>"
             "<expression>ignoto * 2</expression>"
             "</pageheader></body>");
    // Set after loading, since "@dec" is resolved when the text is asked for.
    report->SetParam("dec", "1");
    // Prefix and suffix vanish along with an empty value or an unknown set. An expression with -1
    // decimals gets two, so 2*3 is 6,00; without the attribute it gets none, so 3 * 1000 is 3.000.
    // Division by zero and an unknown name give an empty text.
    const QStringList expected = {"[1.234,5]", "\r\nNome: uno", "", "", "6,00", "= 2,50", "3.000", "", ""};
    QStringList texts;
    const xercesc::DOMElement* header = report->GetPageHeaderElement();
    ASSERT_NE(header, nullptr);
    for (auto* e = header->getFirstElementChild(); e; e = e->getNextElementSibling())
        texts << (QString::fromUtf16(e->getTagName()) == "data" ? report->GetDataText(e)
                                                                : report->GetExpressionText(e));
    EXPECT_EQ(texts, expected);
}
