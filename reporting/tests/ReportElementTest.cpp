/*
 * Loads report elements from small hand-written templates and checks what they read, compute and
 * draw. The parse() helper turns a snippet into DOM nodes, and a test then hands each node to the
 * Load of a fresh element and compares its fields or its text. The drawing tests go on to paint
 * the elements on a picture context and read single pixels back. An element whose attributes refer
 * to parameters or to the template's folder needs its report pointer set, and that report filled
 * in, before Load. The nodes belong to the parsed document, which the fixture holds until the test
 * ends.
 */
#include "platform/CDC.h"
#include "reporting/CDRHlineEx.h"
#include "reporting/CDRImgEx.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CReportTemplateParser.h"
#include "reporting/tests/ReportPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace {

// A report whose page position and start time a test sets.
class CTestReport : public CDorvoReportEx {
public:
    // The current page counts from 0: SetPages(5, 1) prints as page 2, and SetPages(5, 4) is the
    // last page of five.
    void SetPages(int count, int current) {
        m_nPageCount = count;
        m_nCurPage = current;
    }
    // Fixes the moment that the date and time texts print, so the expected strings do not depend
    // on the clock.
    void SetStart(const COleDateTime& start) { m_dtTimeStamp = start; }
};

// The content elements of the template's module, parsed but not built, to load by hand.
class ReportElements : public ReportTemplates {
protected:
    // Releasing the document also frees its nodes, so elements obtained from parse() must not be
    // used after this. The pointer is still null in a test that parses nothing or whose parse
    // failed.
    void TearDown() override {
        if (m_document)
            m_document->release();
    }
    // Returns the module's child elements in document order, which lets a test pair them by index
    // with its table of cases. If parsing fails, the failure is recorded and the list is empty, so
    // a test that indexes it directly should check the size first.
    QList<xercesc::DOMElement*> parse(const QString& module) {
        CReportTemplateParser parser;
        m_document = parser.Parse(
            writeFile("elementi.xml", templateDocument("<body><module>" + module + "</module></body>").toUtf8()));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in a void function; the null case is handled just below.
        EXPECT_NE(m_document, nullptr) << parser.ErrorText().toStdString();
        QList<xercesc::DOMElement*> elements;
        if (!m_document)
            return elements;
        // Whitespace between tags is a text node in the DOM, so the root's first child need not be
        // an element. The loop moves on to the first one that is, which is taken as the body.
        auto* body = static_cast<xercesc::DOMElement*>(m_document->getDocumentElement()->getFirstChild());
        while (body && body->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            body = static_cast<xercesc::DOMElement*>(body->getNextSibling());
        // The body's first element is the module; these element-wise calls skip text nodes by
        // themselves.
        auto* section = body->getFirstElementChild();
        for (auto* e = section->getFirstElementChild(); e; e = e->getNextElementSibling())
            elements << e;
        return elements;
    }
    // A picture file of that size in pixels, in the template's folder.
    QString picture(const QString& name, int width, int height) {
        // The name may include a subfolder, but save() creates no directories, so that folder has
        // to exist already. The suffix of the name selects the file format.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        const QString path = folder() + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    xercesc::DOMDocument* m_document = nullptr;
    CTestReport m_report;
};

CRect rect(const CDRElementEx& element) {
    return element.m_rect;
}

} // namespace

TEST_F(ReportElements, LoadReadsTheGeometryAndAppliesOnlyPositiveOffsets) {
    const auto elements = parse(
        "<rectangle left=\"100\" top=\"50\" width=\"500\" right=\"900\" height=\"0\" bottom=\"300\"/>"
        "<rectangle left=\"100\" top=\"50\" width=\"0\" right=\"500\" height=\"40\" bottom=\"900\"/>"
        "<rectangle left=\"100\" top=\"50\" width=\"-5\" right=\"500\" bottom=\"80\" mleft=\"7\" mtop=\"-8\" "
        "mright=\"9\" mbottom=\"70000\"/>");
    ASSERT_EQ(elements.size(), 3);
    // Each case gives the index of the element, the x and y offsets passed to Load, and the
    // resulting box. For element 0, left 100 plus width 500 gives right 600 instead of 900;
    // offsets 10 and 20 then move all four edges, to 110, 70, 610, 320. The axes are independent:
    // with -7 and 5 only the vertical edges move.
    const struct {
        int element, x, y;
        CRect expected;
    } cases[] = {
        {0, -1, -1, CRect(100, 50, 600, 300)}, // the width wins over right; no height keeps bottom
        {1, -1, -1, CRect(100, 50, 500, 90)},
        {2, -1, -1, CRect(100, 50, 500, 80)}, // a negative width keeps right
        {0, 10, 20, CRect(110, 70, 610, 320)},
        {0, 0, -30, CRect(100, 50, 600, 300)}, // zero and negative offsets are ignored
        {1, -7, 5, CRect(100, 55, 500, 95)},
    };
    for (const auto& c : cases) {
        CDRRectangleEx element;
        EXPECT_TRUE(element.Load(elements[c.element], c.x, c.y));
        EXPECT_EQ(rect(element), c.expected) << c.element << " " << c.x << " " << c.y;
    }
    // Margins are stored apart from the box, since element 2 kept the plain 100, 50, 500, 80
    // above. Negative margins are kept, unlike negative widths.
    CDRRectangleEx margins;
    margins.Load(elements[2], -1, -1);
    EXPECT_EQ(margins.m_nMarginLeft, 7);
    EXPECT_EQ(margins.m_nMarginTop, -8);
    EXPECT_EQ(margins.m_nMarginRight, 9);
    EXPECT_EQ(margins.m_nMarginBottom, static_cast<short>(70000)); // 16 bits
}

TEST_F(ReportElements, RectangleAttributes) {
    // Must be set before Load, which resolves the references. No parameter is set for "@nome", so
    // that reference becomes empty text and the label ends in a blank.
    m_report.SetParam("colore", "00FF00");
    const auto elements =
        parse("<text labelfont=\"_default_\" font=\"titolo\" label=\"Cliente @nome\" bgcolor=\"@colore\"/>"
              "<text labelfont=\"_default_\" font=\"_default_\" btop=\"no\" bbottom=\"No\" bleft=\"\"/>"
              "<text labelfont=\"piccolo\" font=\"titolo\" bright=\"no\" color=\"#FF0000\"/>"
              "<text font=\"titolo\"/>");
    ASSERT_EQ(elements.size(), 4);
    // A label font of "_default_" takes the name given in "font", which may itself be "_default_";
    // a missing one stays empty even though "font" is present. Only the exact word "no" turns a
    // border off: "No" and an empty value leave it on.
    const struct {
        const char* labelFont;
        bool top, bottom, left, right;
    } cases[] = {
        {"titolo", true, true, true, true},
        {"_default_", false, true, true, true},
        {"piccolo", true, true, true, false},
        {"", true, true, true, true},
    };
    for (int i = 0; i < 4; ++i) {
        CDRRectangleEx element;
        element.m_pReport = &m_report;
        element.Load(elements[i], -1, -1);
        EXPECT_EQ(element.m_strLabelFont, cases[i].labelFont) << i;
        EXPECT_EQ(element.m_bBorderTop, cases[i].top) << i;
        EXPECT_EQ(element.m_bBorderBottom, cases[i].bottom) << i;
        EXPECT_EQ(element.m_bBorderLeft, cases[i].left) << i;
        EXPECT_EQ(element.m_bBorderRight, cases[i].right) << i;
        if (i == 0) {
            EXPECT_EQ(element.m_strLabel, "Cliente "); // references resolved
            EXPECT_EQ(element.m_strBackground, "00FF00");
            EXPECT_EQ(element.m_crBackground, QColor(0, 255, 0));
        }
        if (i == 2) {
            // The digits are read in pairs from the start of the string: "#F" is 0F = 15, "F0" is
            // 240 and "00" is 0. The seventh character is not used.
            EXPECT_EQ(element.m_crColor, QColor(15, 240, 0)); // the "#" counts as 0
        }
    }
}

TEST_F(ReportElements, FillsAndBordersAreDrawnInTheBox) {
    const auto elements = parse("<rectangle left=\"100\" top=\"100\" width=\"200\" height=\"100\" bgcolor=\"FF0000\"/>"
                                "<rectangle left=\"400\" top=\"100\" width=\"200\" height=\"100\" bgcolor=\"#FF0000\" "
                                "btop=\"no\" bleft=\"no\"/>"
                                "<rectangle left=\"700\" top=\"100\" width=\"200\" height=\"100\"/>");
    // In this mapping mode one unit falls on one pixel of the picture, so the checks below use
    // template coordinates directly as pixel positions.
    CPictureDC dc(1000, 300);
    dc.SetMapMode(MM_LOMETRIC);
    // The borders are drawn with the pen selected in the context. At 2 units wide it straddles the
    // edge: for the top at 100 it covers rows 99 and 100.
    dc.SelectPen(QPen(Qt::black, 2));
    for (auto* node : elements) {
        CDRRectangleEx element;
        element.Load(node, -1, -1);
        element.Draw(&dc, 0, 0);
    }
    const QImage& page = dc.Picture();
    EXPECT_EQ(QColor(page.pixel(200, 150)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(page.pixel(500, 150)), QColor(15, 240, 0));
    EXPECT_EQ(QColor(page.pixel(800, 150)), QColor(Qt::white)); // no "bgcolor": no fill
    // Each side that is on is a line of the pen's width (2 units) on the edge.
    const QColor black(Qt::black);
    EXPECT_EQ(QColor(page.pixel(200, 98)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(200, 99)), black);
    EXPECT_EQ(QColor(page.pixel(200, 100)), black);
    EXPECT_EQ(QColor(page.pixel(200, 101)), QColor(255, 0, 0)); // the fill stops 1 short of the edge
    EXPECT_TRUE(dark(page, 100, 150) && dark(page, 300, 150) && dark(page, 200, 200));
    EXPECT_FALSE(dark(page, 500, 100)); // top off
    EXPECT_FALSE(dark(page, 400, 150)); // left off
    EXPECT_TRUE(dark(page, 600, 150) && dark(page, 500, 200));
}

TEST_F(ReportElements, TheContentRectangleAndItsInverse) {
    // Each side with a border takes 3 units, a label takes 30 more at the top, and the margins
    // come on top of that. In the third case the left is 100 + 3 + 5 = 108, the top 200 + 3 + 30 +
    // 6 = 239, the right 500 - 3 - 7 = 490 and the bottom 400 - 3 - 8 = 389.
    const struct {
        const char* attributes;
        CRect content;
    } cases[] = {
        {"", CRect(103, 203, 497, 397)},
        {"label=\"Etichetta\"", CRect(103, 233, 497, 397)},
        {"label=\"Etichetta\" mleft=\"5\" mtop=\"6\" mright=\"7\" mbottom=\"8\"", CRect(108, 239, 490, 389)},
        {"btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\"", CRect(100, 200, 500, 400)},
        {"btop=\"no\" label=\"x\" mtop=\"10\"", CRect(103, 240, 497, 397)},
    };
    QString module;
    for (const auto& c : cases)
        module += QStringLiteral("<text left=\"100\" top=\"200\" right=\"500\" bottom=\"400\" %1/>").arg(c.attributes);
    const auto elements = parse(module);
    for (int i = 0; i < elements.size(); ++i) {
        CDRTextBoxEx box;
        box.Load(elements[i], -1, -1);
        EXPECT_EQ(box.GetRect(), cases[i].content) << cases[i].attributes;
        // SetRect takes a content rectangle and grows it by the same insets, so GetRect must
        // return exactly what was set. Setting the original content again must also restore the
        // original outer box, which shows that the insets are neither lost nor applied twice.
        box.SetRect(CRect(0, 0, 50, 60));
        EXPECT_EQ(box.GetRect(), CRect(0, 0, 50, 60)) << cases[i].attributes;
        box.SetRect(cases[i].content);
        EXPECT_EQ(rect(box), CRect(100, 200, 500, 400)) << cases[i].attributes;
    }
}

TEST_F(ReportElements, TextBoxFlagsAndSpecialTexts) {
    const auto elements =
        parse("<text multiline=\"no\" align=\"right\" valign=\"top\" special=\"pagenum\"/>"
              "<text multiline=\"autoysize\" align=\"center\" valign=\"vcenter\" special=\"pagecount\"/>"
              "<text multiline=\"No\" align=\"Right\" special=\"lastpage\"/>"
              "<text special=\"currentdate\"/><text special=\"currenttime\"/><text special=\"currentdatetime\"/>");
    ASSERT_EQ(elements.size(), 6);
    QList<CDRTextBoxEx*> boxes;
    for (auto* node : elements) {
        auto* box = new CDRTextBoxEx;
        box->m_pReport = &m_report;
        // Text given before Load, to show which special kinds replace it and that "lastpage" keeps
        // it for the last page.
        box->m_strText = "testo";
        box->Load(node, -1, -1);
        boxes << box;
    }
    EXPECT_EQ(boxes[0]->m_nMultiline, 0);
    EXPECT_EQ(boxes[0]->m_nAlign, 2);
    EXPECT_EQ(boxes[0]->m_nVAlign, 0);
    EXPECT_EQ(boxes[1]->m_nMultiline, 2);
    EXPECT_EQ(boxes[1]->m_nAlign, 1);
    EXPECT_EQ(boxes[1]->m_nVAlign, 4);
    EXPECT_EQ(boxes[2]->m_nMultiline, 1); // only the exact words count
    EXPECT_EQ(boxes[2]->m_nAlign, 0);
    EXPECT_EQ(boxes[2]->m_nVAlign, 8);

    // Set after Load on purpose: the special texts are worked out at each GetText call from the
    // report's present state. The single-digit parts show the padding with zeros.
    m_report.SetStart(COleDateTime(2024, 3, 5, 9, 7, 4));
    m_report.SetPages(5, 1);
    EXPECT_EQ(boxes[0]->GetText(false), "2");
    EXPECT_EQ(boxes[1]->GetText(false), "5");
    EXPECT_EQ(boxes[2]->GetText(false), ""); // last page only
    EXPECT_EQ(boxes[3]->GetText(false), "05-03-2024");
    EXPECT_EQ(boxes[4]->GetText(false), "09:07:04");
    EXPECT_EQ(boxes[5]->GetText(false), "05-03-2024 09:07:04");
    m_report.SetPages(5, 4);
    EXPECT_EQ(boxes[2]->GetText(false), "testo");

    CDRTextBoxEx tokens;
    tokens.m_pReport = &m_report;
    const struct {
        const char* text;
        bool keep;
        const char* shown;
    } cases[] = {
        {"@_report.pagenum di @_report.pagecount", false, "5 di 5"},
        {"@_report.pagenum/@_report.pagenum", false, "5/5"},
        {"Stampa del @_report.startdate alle @_report.starttime", false, "Stampa del 05-03-2024 alle 09:07:04"},
        {"@_report.startdatetime", false, "05-03-2024 09:07:04"},
        {"a@_report.altro b @_report", false, "a.altro b "},
        {"riga 1\r\nriga 2\n", false, "riga 1 riga 2 "},
        {"riga 1\r\nriga 2", true, "riga 1\r\nriga 2"},
    };
    for (const auto& c : cases) {
        tokens.m_strText = c.text;
        EXPECT_EQ(tokens.GetText(c.keep), c.shown) << c.text;
    }
    m_report.SetPages(5, 1);
    tokens.m_strText = "@_report.pagenum di @_report.pagecount";
    EXPECT_EQ(tokens.GetText(false), "2 di 5");
    // A start time that is not valid prints -1 for each part ("%02d-%02d-%04d").
    m_report.SetStart(COleDateTime(2024, 2, 30, 0, 0, 0));
    // 30 February is no valid date. With -1 for each part, "%02d" gives "-1" and "%04d" gives
    // "-001", which the separating dashes join into "-1--1--001".
    tokens.m_strText = "@_report.startdate";
    EXPECT_EQ(tokens.GetText(false), "-1--1--001");
    qDeleteAll(boxes);
}

TEST_F(ReportElements, PicturesFitTheirBox) {
    picture("largo.png", 400, 200); // ratio 2
    picture("alto.png", 100, 300);
    // The proportional cases scale the picture by the smaller of the two ratios. The 400 × 200
    // picture in a 300 × 300 box has 0.75 and 1.5, so it becomes 300 × 150; the 100 × 300 one in
    // 300 × 600 has 3 and 2, so it becomes 200 × 600. "Yes" is not the exact word "yes", so that
    // box stays unchanged.
    const struct {
        const char* attributes;
        CRect expected;
    } cases[] = {
        // No height: from the proportions; no width: from the height.
        {"src=\"largo.png\" left=\"10\" top=\"20\" width=\"300\"", CRect(10, 20, 310, 170)},
        {"src=\"alto.png\" left=\"10\" top=\"20\" height=\"150\"", CRect(10, 20, 60, 170)},
        {"src=\"largo.png\" left=\"10\" top=\"20\" width=\"300\" height=\"300\"", CRect(10, 20, 310, 320)},
        // Proportional: a box larger than the picture in one direction fits the nearer side.
        {"src=\"largo.png\" left=\"0\" top=\"0\" width=\"300\" height=\"300\" proportional=\"yes\"",
         CRect(0, 0, 300, 150)},
        {"src=\"alto.png\" left=\"0\" top=\"0\" width=\"300\" height=\"600\" proportional=\"yes\"",
         CRect(0, 0, 200, 600)},
        // Smaller than the picture both ways.
        {"src=\"largo.png\" left=\"5\" top=\"5\" width=\"100\" height=\"100\" proportional=\"yes\"",
         CRect(5, 5, 105, 55)},
        {"src=\"largo.png\" left=\"0\" top=\"0\" width=\"300\" height=\"100\" proportional=\"Yes\"",
         CRect(0, 0, 300, 100)},
        // A missing file leaves the box as it is.
        {"src=\"manca.png\" left=\"10\" top=\"20\" width=\"300\"", CRect(10, 20, 310, 0)},
    };
    QString module;
    for (const auto& c : cases)
        module += QStringLiteral("<img %1/>").arg(c.attributes);
    const auto elements = parse(module);
    CDorvoReportEx report;
    // Relative picture names are resolved against the folder of this path.
    report.SetModulePath(folder() + "/modello.xml");
    for (int i = 0; i < elements.size(); ++i) {
        CDRImgEx image;
        image.m_pReport = &report;
        image.Load(elements[i], -1, -1);
        EXPECT_EQ(rect(image), cases[i].expected) << cases[i].attributes;
        // Fitting changes the box and leaves the zoom at 1.
        EXPECT_EQ(image.m_fZoom, 1.0f);
    }
    // Names that begin with a drive, "\" or "/" are taken as written.
    const auto paths = parse("<img src=\"C:\\foto\\a.png\"/><img src=\"/foto/a.png\"/><img src=\"\\a.png\"/>"
                             "<img src=\"foto\\a.png\"/><img src=\"x\"/>");
    const char* expected[] = {"C:/foto/a.png", "/foto/a.png", "/a.png", "foto/a.png", "x"};
    for (int i = 0; i < paths.size(); ++i) {
        CDRImgEx image;
        image.m_pReport = &report;
        image.Load(paths[i], -1, -1);
        // Only "foto\a.png" is joined to the template's folder. The one-character name "x" stays
        // bare, and backslashes become slashes in every case that has them.
        const QString want = i == 3 ? folder() + "/" + expected[i] : QString(expected[i]);
        EXPECT_EQ(image.m_strImagePath, want) << i;
    }
}

// A picture named by a parameter stays within the template's, the report and the photo
// folders; one outside (by "..", an absolute name or a link) is left out. A name written in
// the template itself is taken as written.
TEST_F(ReportElements, PicturePathsFromDataStayInTheProgramsFolders) {
    // The template in modelli/, a secret picture beside that folder and one far away.
    const QString models = folder() + "/modelli";
    QDir().mkpath(models + "/sotto");
    QDir().mkpath(folder() + "/secret");
    picture("modelli/logo.png", 10, 10);
    picture("modelli/sotto/foto.png", 10, 10);
    picture("secret/x.png", 10, 10);
    QTemporaryDir outside;
    // picture() writes below the template's folder, so the file is made there and then copied out.
    picture("x.png", 10, 10);
    ASSERT_TRUE(QFile::copy(folder() + "/x.png", outside.path() + "/x.png"));
    // The link's own path lies inside the permitted folder and only its target is outside, so this
    // case can be refused only by following the link.
    ASSERT_TRUE(QFile::link(outside.path() + "/x.png", models + "/collegamento.png"));
    // The files behind the refused names exist, so an empty path cannot be put down to a missing
    // file. "sotto\..\logo.png" is accepted because it still ends inside modelli, and its path is
    // stored with the ".." left in.
    const struct {
        QString value;
        QString path; // empty: refused
    } cases[] = {
        {"logo.png", models + "/logo.png"},
        {"sotto/foto.png", models + "/sotto/foto.png"},
        {"sotto\\..\\logo.png", models + "/sotto/../logo.png"},
        {"../secret/x.png", QString()},
        {outside.path() + "/x.png", QString()},
        {"sotto/../../secret/x.png", QString()},
        {"collegamento.png", QString()},
        {QString(), QString()},
    };
    const auto elements = parse("<img src=\"@foto\" width=\"100\" height=\"100\"/>");
    ASSERT_EQ(elements.size(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        CDorvoReportEx report;
        report.SetModulePath(models + "/modello.xml");
        // The parameter has to be in place before Load, which resolves "@foto" and decides on the
        // path.
        report.SetParam("foto", c.value);
        CDRImgEx image;
        image.m_pReport = &report;
        image.Load(elements[0], -1, -1);
        EXPECT_EQ(image.m_strImagePath, c.path);
    }
}

TEST_F(ReportElements, PicturesDrawAtTheirZoom) {
    picture("blu.png", 40, 20);
    const auto elements = parse("<img src=\"blu.png\" left=\"100\" top=\"100\" width=\"200\" height=\"100\"/>"
                                "<img src=\"blu.png\" left=\"400\" top=\"100\" width=\"200\" height=\"100\" "
                                "zoom=\"0.5\" btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\"/>"
                                "<img src=\"manca.png\" left=\"700\" top=\"100\" width=\"200\" height=\"100\"/>");
    CDorvoReportEx report;
    report.SetModulePath(folder() + "/modello.xml");
    CPictureDC dc(1000, 300);
    dc.SetMapMode(MM_LOMETRIC);
    for (auto* node : elements) {
        CDRImgEx image;
        image.m_pReport = &report;
        image.Load(node, -1, -1);
        image.Draw(&dc, 0, 0);
    }
    const QImage& page = dc.Picture();
    const QColor blue(0, 0, 255);
    // Without a zoom the picture fills the box; at 0.5 it takes its top-left quarter.
    EXPECT_EQ(QColor(page.pixel(290, 190)), blue);
    // The borders are off for this element, so the ink is the picture alone. The zoom applies to
    // the box and not to the file's pixels: half of 200 × 100 is 100 × 50, whereas half of the
    // file would be 20 × 10.
    EXPECT_EQ(ink(page, QRect(400, 90, 250, 120)), QRect(400, 100, 100, 50));
    // A missing picture draws its box only.
    EXPECT_TRUE(dark(page, 700, 150));
    EXPECT_EQ(QColor(page.pixel(800, 150)), QColor(Qt::white));
}

TEST_F(ReportElements, LinesAndClones) {
    CPictureDC dc(400, 200);
    dc.SetMapMode(MM_LOMETRIC);
    m_report.SetPages(1, 0);
    CDRHlineEx line;
    line.m_pReport = &m_report;
    line.m_rect = CRect(50, 100, 350, 101);
    // Added to the line's own top when drawing: 100 + 20 puts the first line at 120, and the
    // further offset of 50 puts the second at 170.
    line.m_nRowTop = 20;
    line.Draw(&dc, 0, 0); // the context's own pen: one pixel
    line.m_nPen = 0;      // the report's: 2 units
    line.Draw(&dc, 0, 50);
    const QImage& page = dc.Picture();
    const QRect thin = ink(page, QRect(0, 110, 400, 20));
    EXPECT_EQ(thin.topLeft(), QPoint(50, 120));
    EXPECT_EQ(thin.height(), 1);
    EXPECT_NEAR(thin.width(), 300, 1);
    EXPECT_EQ(ink(page, QRect(0, 160, 400, 20)).height(), 2);

    CDRTextBoxEx box;
    box.m_pReport = &m_report;
    box.m_strText = "Totale";
    box.m_strFont = "titolo";
    box.m_nRowTop = 40;
    box.m_bBorderTop = false;
    // The caller owns the clone. The cast checks that it is still a text box, and changing the
    // original's text afterwards shows that the copy has its own string, while the report pointer
    // is shared.
    std::unique_ptr<CDRElementEx> copy(box.Clone());
    auto* text = dynamic_cast<CDRTextBoxEx*>(copy.get());
    ASSERT_NE(text, nullptr);
    box.m_strText = "cambiato";
    EXPECT_EQ(text->m_strText, "Totale");
    EXPECT_EQ(text->m_strFont, "titolo");
    EXPECT_EQ(text->m_nRowTop, 40);
    EXPECT_FALSE(text->m_bBorderTop);
    EXPECT_EQ(text->m_pReport, &m_report);
}
