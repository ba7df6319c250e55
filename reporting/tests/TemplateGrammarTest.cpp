/*
 * Checks how report templates are read, from single attribute texts up to whole files. The value
 * helpers are called directly; the other tests write a template to disk or build one with the
 * fixture's load, then look at the resulting report. Where loading is refused, the evidence is the
 * false return, the report's state and the message gathered in m_messages. That collector is
 * shared by the cases of a loop, so each pass clears it before loading, and a count of one then
 * belongs to the current case alone.
 */
#include "reporting/CTemplateValue.h"
#include "reporting/tests/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

class TemplateGrammar : public ReportFixture {};

const QString kRoot = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                     "<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                     "xsi:noNamespaceSchemaLocation=\"report.xsd\">\n");

} // namespace

TEST(TemplateValueTest, AttributeTextsReadAsTheTemplatesMeanThem) {
    // Leading digits count and the rest is ignored, no digits give 0, and a number too large for
    // an int stops at INT_MAX instead of wrapping.
    EXPECT_EQ(CTemplateValue::Integer("12abc"), 12);
    EXPECT_EQ(CTemplateValue::Integer(" -40"), -40);
    EXPECT_EQ(CTemplateValue::Integer("abc"), 0);
    EXPECT_EQ(CTemplateValue::Integer(""), 0);
    EXPECT_EQ(CTemplateValue::Integer("99999999999"), INT_MAX);
    EXPECT_DOUBLE_EQ(CTemplateValue::Real("2.5cm"), 2.5);
    EXPECT_DOUBLE_EQ(CTemplateValue::Real(""), 0.0);
    // The two flags differ in their default: an empty or differently cased text is false for
    // FlagYes but true for FlagNo, which turns false on the exact "no".
    EXPECT_TRUE(CTemplateValue::FlagYes("yes"));
    EXPECT_FALSE(CTemplateValue::FlagYes("Yes"));
    EXPECT_FALSE(CTemplateValue::FlagYes(""));
    EXPECT_FALSE(CTemplateValue::FlagNo("no"));
    EXPECT_TRUE(CTemplateValue::FlagNo("No"));
    EXPECT_TRUE(CTemplateValue::FlagNo(""));
    EXPECT_EQ(CTemplateValue::Color("FF8000"), QColor(255, 128, 0));
    EXPECT_EQ(CTemplateValue::Color("ff8000"), QColor(255, 128, 0));
    // The "#" is no digit: it counts as 0 and shifts the pairs.
    EXPECT_EQ(CTemplateValue::Color("#FF0000"), QColor(0x0F, 0xF0, 0x00));
    // Missing digits count as zeros on the right, so "F" reads as F00000 and gives red 0xF0.
    EXPECT_EQ(CTemplateValue::Color("F"), QColor(0xF0, 0, 0));
}

TEST_F(TemplateGrammar, AValidTemplateLoadsAndTheRestIsRefusedWithFileLineAndColumn) {
    const struct {
        const char* what;
        QString text;
        const char* detail; // in the message; null for a valid template
    } cases[] = {
        {"valid",
         kRoot + "<head><margin top=\"5\"/></head><body><pageheader height=\"10\"><text>x<br/></text>"
                 "</pageheader></body></report>",
         nullptr},
        {"unknown element", kRoot + "<head><margine top=\"5\"/></head></report>", "Riga 3, colonna"},
        {"unknown attribute", kRoot + "<head><margin alto=\"5\"/></head></report>", "Riga 3, colonna"},
        {"element under the wrong parent", kRoot + "<body><margin top=\"5\"/></body></report>", "Riga 3"},
        {"no grammar named", "<?xml version=\"1.0\"?>\n<report><head/></report>",
         "xsi:noNamespaceSchemaLocation"},
        {"malformed", kRoot + "<head><margin top=\"5\"></head></report>", "Riga 3, colonna"},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        CDorvoReportEx report;
        const QString path = writeFile("modello.xml", c.text);
        const bool loaded = report.CreateReport(path);
        // The valid template must load without leaving a message. The margin of 5 shows that
        // values from its head reach the report.
        if (!c.detail) {
            EXPECT_TRUE(loaded) << c.what;
            EXPECT_EQ(m_messages.Count(), 0) << c.what;
            EXPECT_TRUE(report.HasDocument());
            EXPECT_EQ(report.GetTopMargin(), 5);
            continue;
        }
        // A refused template leaves no document, yet the report still knows the path it was asked
        // to load.
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_FALSE(report.HasDocument()) << c.what;
        EXPECT_EQ(report.GetModulePath(), path) << c.what;
        // An assertion rather than an expectation, because the checks below read the last message;
        // a failure here ends the test and skips the remaining cases.
        ASSERT_EQ(m_messages.Count(), 1) << c.what;
        const QString text = m_messages.LastText();
        EXPECT_TRUE(text.contains(path)) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.detail))) << c.what << ": " << text.toStdString();
    }
}

TEST_F(TemplateGrammar, NothingATemplateNamesIsRead) {
    // A file the template would pull in, a DTD and a grammar of its own: none is read.
    const QString secret = writeFile("segreto.txt", "SEGRETO-42");
    const QString dtd = writeFile("modello.dtd", "<!ENTITY x \"SEGRETO-43\">");
    // This grammar declares report without a type, which in XML Schema allows any content. It
    // would accept the unknown element of the third case, so the refusal shows that it was not
    // used.
    const QString grammar = writeFile("altra.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                                   "<xs:element name=\"report\"/></xs:schema>");
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY s SYSTEM \"file://" +
                                secret +
                                "\">]>\n<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:noNamespaceSchemaLocation=\"report.xsd\"><head><param id=\"p\" "
                                "value=\"&s;\"/></head></report>"},
        {"external DTD", "<?xml version=\"1.0\"?>\n<!DOCTYPE report SYSTEM \"" + dtd +
                             "\">\n<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:noNamespaceSchemaLocation=\"report.xsd\"/>"},
        {"grammar of its own",
         "<?xml version=\"1.0\"?>\n<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"" +
             grammar + "\"><qualsiasi/></report>"},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        CDorvoReportEx report;
        EXPECT_FALSE(report.CreateReport(writeFile("modello.xml", c.text))) << c.what;
        // Had the entity been expanded in a loaded head, the parameter "p" would hold the secret
        // text.
        EXPECT_TRUE(report.GetParams().isEmpty()) << c.what;
        ASSERT_EQ(m_messages.Count(), 1) << c.what;
        // SEGRETO is the common start of both planted texts, so one check covers the text file and
        // the DTD, including a leak through the quoted error.
        EXPECT_FALSE(m_messages.LastText().contains("SEGRETO")) << c.what;
    }
}

// A document type is refused before any entity is expanded, and a template deeper or larger
// than any report needs before it is built: each with its reason.
TEST_F(TemplateGrammar, EntityBombsDeepNestingAndHugeFilesAreRefusedUpFront) {
    // Kept apart from the root element so that a document type or a comment can be put between the
    // two.
    const QString open = QStringLiteral("<?xml version=\"1.0\"?>\n");
    const QString root = QStringLiteral("<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                        "xsi:noNamespaceSchemaLocation=\"report.xsd\">");
    // One large entity referenced 900 times: 100 KB that would expand to 90 MB.
    QString bomb = open + "<!DOCTYPE report [<!ENTITY big \"" + QString(100000, QChar('x')) + "\">]>\n" + root +
                   "<head><param id=\"p\" value=\"";
    for (int i = 0; i < 900; ++i)
        bomb += "&big;";
    bomb += "\"/></head></report>";
    // Each level costs 9 characters, 4 to open and 5 to close. Even 200,000 levels make about 1.8
    // million characters, below the 4 MB limit, so it is the depth that gets refused and not the
    // size.
    auto nested = [&](int depth) {
        QString text = open + root + "<body><module><text>";
        text.reserve(text.size() + depth * 9);
        for (int i = 0; i < depth; ++i)
            text += "<br>";
        for (int i = 0; i < depth; ++i)
            text += "</br>";
        return text + "</text></module></body></report>";
    };
    const struct {
        const char* what;
        QString text;
        const char* detail;
    } cases[] = {
        {"entity expansion", bomb, "DOCTYPE"},
        {"document type after a comment", open + "<!-- nota -->\n<!DOCTYPE report>\n" + root + "</report>", "DOCTYPE"},
        {"nested 100,000 deep", nested(100000), "oltre 100 livelli"},
        {"nested 200,000 deep", nested(200000), "oltre 100 livelli"},
        {"larger than 4 MB", open + root + "<!--" + QString(5 * 1024 * 1024, QChar('c')) + "--></report>",
         "troppo grande"},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        CDorvoReportEx report;
        const QString path = writeFile("modello.xml", c.text);
        EXPECT_FALSE(report.CreateReport(path)) << c.what;
        EXPECT_FALSE(report.HasDocument()) << c.what;
        ASSERT_EQ(m_messages.Count(), 1) << c.what;
        // The reason is checked as well as the refusal, since a template turned away by a later
        // check would also return false. The printed message is cut to 300 characters to keep a
        // failure readable.
        EXPECT_TRUE(m_messages.LastText().contains(QString::fromLatin1(c.detail)))
            << c.what << ": " << m_messages.LastText().left(300).toStdString();
        EXPECT_TRUE(m_messages.LastText().contains(path)) << c.what;
    }
    // Markup inside comments and escaped in quoted values is no markup.
    const QString plain = open + root + "<!-- <!DOCTYPE x> --><head><param id=\"a\" value=\"&lt;!DOCTYPE &gt; '\"/>"
                                 "</head></report>";
    // The last refused case has left its message here; without clearing, a failure below could
    // print that old text.
    m_messages.Clear();
    CDorvoReportEx report;
    EXPECT_TRUE(report.CreateReport(writeFile("modello.xml", plain))) << m_messages.LastText().toStdString();
}

TEST_F(TemplateGrammar, LongTextsAreCutExceptTheSheet) {
    const QString longValue(4000, QChar('v'));
    // Both texts go through a single arg call, which fills %1 and %2 in one pass. The width is
    // 4000 zeros followed by 1000.
    auto report = load(QStringLiteral("<head><param id=\"lungo\" value=\"%1\"/>"
                                      "<sheet type=\"personal\" width=\"%2\" height=\"1500\" "
                                      "orientation=\"portrait\"/></head>")
                           .arg(longValue, QString(4000, QChar('0')) + "1000"));
    // Of the 4000 characters 3071 remain. A width cut at the same length would be nothing but
    // zeros and read as 0.
    EXPECT_EQ(report->GetParams().value("lungo"), QString(3071, QChar('v')));
    // Read whole: the value after 4000 zeros still counts.
    EXPECT_EQ(report->GetSheetWidth(), 1000);
}
