/*
 * Exports laid-out reports to HTML, CSV and PDF and checks the written files from outside. The
 * tests store records with addRow, describe a layout in template XML, let rows() or build() turn
 * it into a report with pages, export that into the fixture's home directory and read the result
 * back. HTML and CSV are compared as bytes or parsed again, while PDFs are judged mainly by what
 * command-line tools print through run(). Records have to be stored before the report is built,
 * since the build reads them. Template lengths are tenths of a millimetre, so 100 becomes 1.00 cm
 * in HTML and 28.35 points in PDF.
 */
#include "framework/application/CUserAdministrator.h"
#include "platform/testing/TestPython.h"
#include "reporting/CPDFException.h"
#include "reporting/tests/ReportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a tool of poppler-utils or zbar-tools; its standard output.
QString run(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    // ADD_FAILURE marks the test as failed without leaving the function, which an ASSERT could not
    // do here because run() returns a value. The caller goes on with an empty string, so its own
    // checks on the text fail as well.
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " is needed (poppler-utils, zbar-tools)";
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    // The wait also returns false when the program could not be started, so both cases end in this
    // failure. The limit is 60 seconds.
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << tool << " did not finish";
    // The exit code and the error output are not looked at; callers judge a tool by the text it
    // printed. Decoding as UTF-8 is why the pdftotext calls pass "-enc UTF-8".
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a missing
// export shows up as a failed content check in the caller.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The "top:" values of the file's blocks, in centimetres as written.
QStringList tops(const QByteArray& html) {
    QStringList values;
    // Only boxes whose style has a border right after "position: absolute;" match; label and text
    // cells have "top:" there and are passed over. "border-top-width: 1px" cannot be taken for the
    // position, because the pattern wants "top: " with a colon and a blank.
    const QRegularExpression re(QStringLiteral("<div style='position: absolute; border[^>]*top: ([0-9.]+)cm;"));
    for (const auto& m : re.globalMatch(QString::fromLatin1(html)))
        values << m.captured(1);
    return values;
}

class ReportExport : public ReportFixture {
protected:
    // Gives a path inside the fixture's home directory. Tests that loop over cases reuse one name,
    // so a later case overwrites the file of the case before.
    QString out(const QString& name) const { return QDir(home()).filePath(name); }
    // A report of one data row per line of R_RIGHE, each row the content.
    std::unique_ptr<CDorvoReportEx> rows(const QString& content, const QString& more = QString(),
                                         const QString& sheet = QString()) {
        // The sheet and the additional head elements are joined into the head behind the data set
        // "righe", and the content becomes its data section. The report comes back from build()
        // already divided into pages, so callers can ask for GetPageCount or export at once.
        return build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID"), sheet + more) +
                     "<body><datasection set=\"righe\">" + content + "</datasection></body>");
    }
};

} // namespace

TEST_F(ReportExport, HtmlHeadStylesAndPagesAPageHeightApart) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", QStringLiteral("r%1").arg(id), 1.0, 1);
    // The expected tops differ by one page height: portrait is 29.70 cm high, giving 1.00, 30.70
    // and 60.40, and landscape is 21.00 cm high, giving 1.00, 22.00 and 43.00. The first 1.00 is
    // the box's own top of 100. HTML has no pages, so they follow each other down one long
    // document.
    const struct {
        const char* sheet;
        QStringList tops;
    } cases[] = {
        {"<sheet type=\"a4\" orientation=\"portrait\"/>", {"1.00", "30.70", "60.40"}},
        {"<sheet type=\"a4\" orientation=\"landscape\"/>", {"1.00", "22.00", "43.00"}},
    };
    for (const auto& c : cases) {
        // Rows of 1500: one a page, whatever the orientation.
        auto report = rows("<data set=\"righe\" field=\"nome\" font=\"big_bold\" top=\"100\" height=\"1400\"/>",
                           "<font id=\"big_bold\" face=\"Arial\" size=\"14\" bold=\"yes\" italic=\"yes\"/>",
                           QString::fromLatin1(c.sheet));
        // A row takes 100 + 1400 = 1500. Two would need 3000, more than the 2970 of portrait and
        // the 2100 of landscape, so three records make three pages in both cases.
        ASSERT_EQ(report->GetPageCount(), 3) << c.sheet;
        ASSERT_TRUE(report->Export(out("r.html"), CDorvoReportEx::exportHTML));
        const QByteArray html = readAll(out("r.html"));
        // The head is compared byte for byte, line ends included. The charset it declares is
        // iso-8859-1, which is why the tests decode the HTML with fromLatin1.
        EXPECT_TRUE(html.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html>\n<head>\n"
                                    "<title>Report corvaBiz</title>\n<meta name=\"author\" content=\"corvaBiz\">\n"
                                    "<meta http-equiv=\"Content-Language\" content=\"it\">\n"
                                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
                                    "<style type=\"text/css\">\n"));
        // Sizes go from points to centimetres: 14 × 2.54 / 72 = 0.494, written as 0.49, and the
        // default font's 8 points give 0.28. Underscores of a font id become hyphens in the class
        // name, so "big_bold" is ".big-bold" and "_default_" is ".-default-".
        EXPECT_TRUE(html.contains(".big-bold {\nfont-family: Arial;\nfont-size: 0.49cm;\nfont-weight: bold;\n"
                                  "font-style: italic;\ntext-decoration: none;\n}\n\n"));
        EXPECT_TRUE(html.contains(".-default- {\nfont-family: Verdana;\nfont-size: 0.28cm;\nfont-weight: normal;"));
        EXPECT_TRUE(html.contains("</style>\n</head>\n<body>\n"));
        EXPECT_TRUE(html.endsWith("</body>\n</html>\n"));
        EXPECT_EQ(tops(html), c.tops) << c.sheet;
        // The cell has to use the same converted name as the style sheet; with the underscore left
        // in, the style would not apply to it.
        EXPECT_TRUE(html.contains("<td class='big-bold' style='text-align: left; ")) << html.constData();
    }
}

TEST_F(ReportExport, HtmlTextsLabelsImagesAndEmptyBoxes) {
    // The last argument fills the field "importo". A null string there produces the empty box that
    // is checked further down.
    addRow(1, "A", "x", QStringLiteral("<b>Tom & Jerry</b> 5 €"), 1.0, 1, {}, QString());
    const QString picture = QDir(home()).filePath("logo.png");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(picture));
    // Four boxes stand at separate heights (0, 300, 600 and 800), so a "top:" value in the HTML
    // tells which box a style belongs to. The first two show the same field without and with a
    // label.
    auto report = rows("<data set=\"righe\" field=\"nome\" left=\"100\" top=\"0\" width=\"1000\" height=\"200\" "
                       "btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\"/>"
                       "<data set=\"righe\" field=\"nome\" left=\"100\" top=\"300\" width=\"1000\" height=\"200\" "
                       "label=\"Nome &amp; &lt;cognome&gt;\" btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\"/>"
                       "<data set=\"righe\" field=\"importo\" left=\"100\" top=\"600\" width=\"500\" height=\"100\"/>"
                       "<img src=\"logo.png\" left=\"100\" top=\"800\" width=\"400\" height=\"200\" label=\"Logo\" "
                       "bgcolor=\"FFFF00\"/>");
    ASSERT_TRUE(report->ExportHTML(out("r.html")));
    const QByteArray html = readAll(out("r.html"));
    const QString text = QString::fromLatin1(html);
    // Stored text cannot become markup; the euro sign as its entity.
    EXPECT_TRUE(html.contains(">&lt;b&gt;Tom &amp; Jerry&lt;/b&gt; 5 &euro;</td>")) << html.constData();
    EXPECT_FALSE(html.contains("<b>"));
    // The label sits 0.05 cm below the box's top of 3.00 and 0.10 cm in from both sides, so its
    // width is 10.00 - 2 × 0.10 = 9.80 cm. Its text was unescaped when the template was read and
    // has to be escaped again on the way out.
    EXPECT_TRUE(html.contains("position: absolute; top: 3.05cm; left: 1.10cm; width: 9.80cm; height: 0.45cm;'>Nome "
                              "&amp; &lt;cognome&gt;</div>"));
    // The label moves the text down by 2 mm: its cell starts at 3.20 cm, the unlabelled one at 0.00.
    EXPECT_TRUE(text.contains(QRegularExpression(
        "<div style='position: absolute; top: 0.00cm; left: 1.00cm; width: 10.00cm; height: 2.00cm;'><table")));
    // What the label takes at the top is taken off the height, 2.00 - 0.20 = 1.80 cm, so the cell
    // still ends at 5.00 cm, the bottom of its box.
    EXPECT_TRUE(text.contains(QRegularExpression(
        "<div style='position: absolute; top: 3.20cm; left: 1.00cm; width: 10.00cm; height: 1.80cm;'><table")));
    // The empty box: its frame only, no text cell.
    EXPECT_TRUE(html.contains("border-top-width: 1px; border-bottom-width: 1px; border-left-width: 1px; "
                              "border-right-width: 1px; top: 6.00cm; left: 1.00cm; width: 5.00cm; height: 1.00cm;"));
    // A cell just inside the frame, slightly below the box's top of 6.00 cm, would mean that text
    // was written for the null value.
    EXPECT_FALSE(html.contains("top: 6.03cm"));
    // The image: its box and label, not the picture.
    EXPECT_TRUE(html.contains("background-color: #FFFF00; top: 8.00cm; left: 1.00cm; width: 4.00cm; height: 2.00cm;"));
    EXPECT_TRUE(html.contains(">Logo</div>"));
    EXPECT_FALSE(html.contains("logo.png"));
    EXPECT_FALSE(html.contains("<img"));
}

TEST_F(ReportExport, CsvCellsRowsAndRepeatedGroupHeaders) {
    // The three records cover a text with the separator in it, a null amount and a change of
    // group. Categories A, A, B make the group header appear for a new group at the third record,
    // and for a new page at the second.
    addRow(1, "A", "x", "uno;due", 1.0, 1, {}, QString());
    addRow(2, "A", "x", "tre", 1.0, 1, {}, "€ 5");
    addRow(3, "B", "x", "quattro", 1.0, 1, {}, "6");
    // The heights force the page breaks. Page header 100, group header 1200 and a record of 900 +
    // 100 fill 2300 of the 2970 on a page, so the second record's 1000 moves to the next page and
    // brings the header "A" along. Rectangles carry no text and add no cell.
    auto report = build(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID",
                                 "<group name=\"cat\"><field name=\"categoria\"/></group>")) +
                        "<body><pageheader height=\"100\"><text width=\"100\" height=\"50\">Elenco</text></pageheader>"
                        "<groupheader group=\"cat\"><data set=\"righe\" field=\"categoria\" height=\"1200\"/>"
                        "</groupheader><datasection set=\"righe\"><row><data set=\"righe\" field=\"nome\" width=\"500\" "
                        "height=\"900\"/><data set=\"righe\" field=\"importo\" left=\"600\" width=\"500\" "
                        "height=\"100\"/><rectangle left=\"1200\" width=\"100\" height=\"100\"/></row>"
                        "<row><rectangle width=\"100\" height=\"100\"/></row></datasection></body>");
    ASSERT_GE(report->GetPageCount(), 2);
    ASSERT_TRUE(report->Export(out("r.csv"), CDorvoReportEx::exportCSV));
    // The header line; a text holding the separator quoted; an empty box its separator alone; a
    // row of no text an empty line; the group's header again at the top of the next page.
    EXPECT_EQ(readAll(out("r.csv")),
              QByteArray("Elenco;\nA;\n\"uno;due\";;\n\nA;\ntre;\x80 5;\n\nB;\nquattro;6;\n\n"));

    // Emptied first, so that the count of one below belongs to the failed export alone. The
    // directory "manca" is not there, hence the file cannot be created, and the message has to
    // name the path.
    m_messages.Clear();
    EXPECT_FALSE(report->ExportCSV(QDir(home()).filePath("manca/r.csv"), ';'));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("manca/r.csv"));
    // A kind of 3 is refused with false and leaves no file behind.
    EXPECT_FALSE(report->Export(out("r.xyz"), 3));
    EXPECT_FALSE(QFile::exists(out("r.xyz")));
}

// What a CSV reader reads back is what the report holds: quotes, separators and line breaks
// inside a value, one value a cell; a value that a spreadsheet would take for a formula is
// shown as text, a signed number stays a number.
TEST_F(ReportExport, CsvValuesReadBackByACsvReader) {
    // The order matters: the loop below expects an apostrophe before the entries 3 to 5, so a new
    // value has to go after them or the range has to move along. Entries 6 and 7 start with a sign
    // too but are plain numbers and stay as they are.
    const QStringList values = {
        "\"Citazione\" iniziale", "a;b", "riga 1\nriga 2", "=SOMMA(A1:A9)", "@cmd", "+39 333 1234567",
        "-5,00", "+12", "tre \"virgolette\"", "semplice", "Tab\tseparato", "€ 5"};
    for (int i = 0; i < values.size(); ++i)
        addRow(i + 1, "A", "x", values[i], 1.0, 1);
    // multiline="yes" belongs to the value with a line break. The id in the second column shows
    // that a record's cells stay together on one CSV row and in order.
    auto report = rows("<row><data set=\"righe\" field=\"nome\" width=\"500\" height=\"100\" multiline=\"yes\"/>"
                       "<data set=\"righe\" field=\"id\" left=\"600\" width=\"500\" height=\"100\"/></row>");
    ASSERT_TRUE(report->Export(out("r.csv"), CDorvoReportEx::exportCSV));
    QProcess python;
    // newline='' leaves line breaks to the csv module, which needs that to keep one inside a
    // quoted value. json.dumps writes pure ASCII by default, so the euro sign reaches the test
    // whatever encoding Python uses for its output.
    python.start(TestPython(), {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                             "    print(json.dumps([r for r in csv.reader(f, delimiter=';')]))\n",
                             out("r.csv")});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray read = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // One CSV row per value: if the line break in "riga 1\nriga 2" were written without quotes,
    // the reader would find 13 rows instead of 12.
    ASSERT_EQ(read.size(), values.size()) << readAll(out("r.csv")).toStdString();
    for (int i = 0; i < values.size(); ++i) {
        const QJsonArray row = read[i].toArray();
        // A cell is followed by its separator, the last one included, so two boxes read back as
        // three fields, the third of them empty.
        ASSERT_EQ(row.size(), 3) << i;
        QString expected = values[i];
        if (i >= 3 && i <= 5)
            expected.prepend('\'');
        EXPECT_EQ(row[0].toString(), expected) << i;
        EXPECT_EQ(row[1].toString(), QString::number(i + 1)) << i;
        EXPECT_EQ(row[2].toString(), QString()) << i;
    }
}

// A background colour from a parameter goes into the HTML only as a parsed colour.
TEST_F(ReportExport, HtmlColoursFromParametersAreParsed) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    // Six hexadecimal digits are accepted in either case and written in capitals. A colour name, a
    // leading "#" or anything after the digits makes the value no colour, and the box then gets no
    // background at all, not a shortened value.
    const struct {
        const char* value;
        const char* style; // null: no background written
    } cases[] = {
        {"00ff80", "background-color: #00FF80; top:"},
        {"FFFF00'><script>alert(1)</script>", nullptr},
        {"red", nullptr},
        {"#00FF00", nullptr},
        {"FF00FF;color:red", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The report is put together by hand because rows() has no way to pass report parameters.
        // They are set before CreateReport reads the template with "@colore", and Finalize then
        // lays out the pages that ExportHTML writes.
        auto report = std::make_unique<CDorvoReportEx>();
        report->SetParam("p_dsn", m_dsn);
        report->SetParam("colore", QString::fromUtf8(c.value));
        ASSERT_TRUE(report->CreateReport(writeTemplate(
            "modello.xml", head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID")) +
                               "<body><datasection set=\"righe\"><data set=\"righe\" field=\"nome\" "
                               "width=\"500\" height=\"100\" bgcolor=\"@colore\"/></datasection></body>")));
        ASSERT_TRUE(report->Finalize(&m_dc, false));
        ASSERT_TRUE(report->ExportHTML(out("c.html")));
        const QByteArray html = readAll(out("c.html"));
        EXPECT_FALSE(html.contains("<script")) << html.constData();
        EXPECT_FALSE(html.contains("color:red"));
        if (c.style)
            EXPECT_TRUE(html.contains(c.style)) << html.constData();
        else
            EXPECT_FALSE(html.contains("background-color")) << html.constData();
    }
}

// A tab inside a text is a blank in the PDF, as in the preview.
TEST_F(ReportExport, PdfDrawsATabAsABlank) {
    addRow(1, "A", "x", "Tab\tseparato", 1.0, 1);
    auto report = rows("<data set=\"righe\" field=\"nome\" width=\"1500\" height=\"100\"/>");
    ASSERT_TRUE(report->ExportPDF(out("tab.pdf")));
    // The "-" as output name makes pdftotext write to standard output, where run() collects it.
    const QString text = run("pdftotext", {"-enc", "UTF-8", out("tab.pdf"), "-"});
    EXPECT_TRUE(text.contains("Tab separato")) << text.toStdString();
}

TEST_F(ReportExport, PdfPagesSizesFontsTextsAndInformation) {
    addRow(1, "A", "x", QStringLiteral("Caffè € àèìòù"), 1.0, 1);
    addRow(2, "A", "x", "due", 1.0, 1);
    // Points are tenths of a millimetre × 72 / 254: 2100 gives 595.28, 2970 gives 841.89 and 1000
    // gives 283.46. By the same rule the 850.39 of "a4ext" is a height of 3000. The row heights
    // let one row fit but not two, for example 1200 on a landscape page of 2100.
    const struct {
        const char* sheet;
        QSizeF size; // points
        int row;     // a row a page
    } cases[] = {
        {"<sheet type=\"a4\" orientation=\"portrait\"/>", QSizeF(595.28, 841.89), 1600},
        {"<sheet type=\"a4\" orientation=\"landscape\"/>", QSizeF(841.89, 595.28), 1200},
        {"<sheet type=\"a4ext\" orientation=\"portrait\"/>", QSizeF(595.28, 850.39), 1600},
        {"<sheet type=\"personal\" width=\"1000\" height=\"1500\" orientation=\"portrait\"/>", QSizeF(283.46, 425.2), 900},
    };
    for (const auto& c : cases) {
        auto report = rows(QStringLiteral("<data set=\"righe\" field=\"nome\" font=\"t\" width=\"900\" height=\"%1\" "
                                          "valign=\"top\"/>")
                               .arg(c.row),
                           "<font id=\"t\" face=\"Times New Roman\" size=\"12\" bold=\"yes\"/>"
                           "<font id=\"u\" face=\"Times New Roman\" size=\"10\" bold=\"yes\"/>",
                           QString::fromLatin1(c.sheet));
        report->SetTitle("Elenco clienti");
        ASSERT_EQ(report->GetPageCount(), 2) << c.sheet;
        const QString pdf = out("r.pdf");
        // Removes the file of the case before, so that a failed export cannot pass on an old PDF.
        QFile::remove(pdf);
        ASSERT_TRUE(report->Export(pdf, CDorvoReportEx::exportPDF)) << m_messages.LastText().toStdString();
        const QString info = run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        // Stops here when the pattern finds nothing, since the captured sizes would then be empty
        // and read as 0.
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_NEAR(size.captured(1).toDouble(), c.size.width(), 0.1) << c.sheet;
        EXPECT_NEAR(size.captured(2).toDouble(), c.size.height(), 0.1) << c.sheet;
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Elenco clienti\\n")));
        EXPECT_TRUE(info.contains(QRegularExpression("Keywords:\\s+Stampato con corvaBiz di Helmark\\n")));
        EXPECT_TRUE(info.contains(QRegularExpression("CreationDate:\\s+\\S+")));
        const QString text = run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(text.contains(QStringLiteral("Caffè € àèìòù"))) << text.toStdString();
        EXPECT_TRUE(text.contains("due"));
        // The bold serif face embedded once for both ids, beside the default font.
        const QString fonts = run("pdffonts", {pdf});
        // The ids "t" and "u" differ only in size, 12 and 10 points. Embedding goes by font file
        // and not by id, so the shared face may appear just once.
        EXPECT_EQ(fonts.count("DejaVuSerif-Bold"), 1) << fonts.toStdString();
        EXPECT_TRUE(fonts.contains(QRegularExpression("DejaVuSerif-Bold\\S*\\s+TrueType\\s+\\S+\\s+yes")))
            << fonts.toStdString();
        EXPECT_TRUE(fonts.contains(QRegularExpression("DejaVuSans,Book\\s+TrueType\\s+\\S+\\s+yes"))) << fonts.toStdString();
        // The export keeps its working values in the report's own font entries and has to clear
        // them at the end. A PDF font belongs to the document it was loaded into, so a pointer
        // left here would refer to a document that is gone.
        for (const char* id : {"t", "u", "_default_"}) {
            const CDorvoReportEx::CFontInfo* font = report->GetFontInfo(id);
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(font->m_pPDFFont, nullptr);
            EXPECT_TRUE(font->m_strFontFile.isEmpty());
            EXPECT_TRUE(font->m_strPDFFontName.isEmpty());
        }
    }
}

TEST_F(ReportExport, PdfWriterErrorsImagesAndEmptyReports) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    QTemporaryDir temp;
    // Sends temporary files to an empty directory of the test's own, so that anything the export
    // leaves behind can be seen. The variable is removed again right after the export.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString bmp = QDir(home()).filePath("logo.bmp");
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(bmp, "BMP"));
    auto report = rows("<img src=\"logo.bmp\" left=\"100\" top=\"100\" width=\"600\" height=\"300\"/>");
    ASSERT_TRUE(report->ExportPDF(out("img.pdf")));
    qunsetenv("TMPDIR");
    // The picture went through a temporary JPEG, removed again.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(run("pdfimages", {"-list", out("img.pdf")}).contains("jpeg"));

    // A writer error: its number and detail, its text, false, no file; fonts cleared.
    m_messages.Clear();
    const QString missing = QDir(home()).filePath("manca/r.pdf");
    EXPECT_FALSE(report->ExportPDF(missing));
    EXPECT_FALSE(QFile::exists(missing));
    ASSERT_EQ(m_messages.Count(), 1);
    // The number is the error code in hexadecimal, 0x1017, and the 2 in brackets is the detail:
    // the system's error number for a path that does not exist.
    EXPECT_EQ(m_messages.LastText(),
              QStringLiteral("Errore durante l'esportazione del file in formato PDF.\n\nCodice di errore: 1017 (2).\n"
                             "Messaggio: Cannot open a file (a detailed code is set).\n"));
    // The mask cuts the button flags out of the message box type, leaving the icon to compare.
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, MB_ICONERROR);
    // The font entries have to be cleared on the failing way out as well, or the next export would
    // start with values of the abandoned document.
    const CDorvoReportEx::CFontInfo* font = report->GetFontInfo(CDorvoReportEx::strDefaultFontId);
    EXPECT_EQ(font->m_pPDFFont, nullptr);
    EXPECT_TRUE(font->m_strFontFile.isEmpty());

    // The error texts.
    EXPECT_EQ(CPDFException::MessageOf(0), "No error");
    EXPECT_EQ(CPDFException::MessageOf(0x1001), "libharu internal error. The consistency of the data was lost");
    EXPECT_EQ(CPDFException::MessageOf(0x1022), "An invalid date-time value was set");
    EXPECT_EQ(CPDFException::MessageOf(0x2000), "Unknown error occured, please report");
    CPDFException e(true, 0x1017, 2, nullptr);
    char small[8];
    // The text is cut to fit: 8 bytes hold the first 7 characters of "Cannot open a file" and the
    // closing zero. With a size of 0 there is no room even for the zero, and the call returns
    // false.
    EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "Cannot ");
    EXPECT_FALSE(e.GetErrorMessage(small, 0));

    // No pages: a document without pages, still saved.
    auto empty = build(head(QString()) + "<body/>");
    ASSERT_EQ(empty->GetPageCount(), 0);
    ASSERT_TRUE(empty->ExportPDF(out("empty.pdf")));
    const QByteArray document = readAll(out("empty.pdf"));
    EXPECT_TRUE(document.startsWith("%PDF-"));
    // The page tree of the PDF is looked for in the raw bytes; a count of 0 shows that no blank
    // page was added.
    EXPECT_TRUE(document.contains("/Count 0"));
}

// A picture drawn on every row is put into the document once: each drawing shows that one
// picture.
TEST_F(ReportExport, PdfPutsAPictureDrawnManyTimesInOnce) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", "uno", 1.0, 1);
    const QString bmp = QDir(home()).filePath("logo.bmp");
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(bmp, "BMP"));
    auto report = rows("<img src=\"logo.bmp\" left=\"100\" top=\"0\" width=\"600\" height=\"300\"/>");
    ASSERT_TRUE(report->ExportPDF(out("imgs.pdf")));
    // pdfimages -list: a line per drawing, its 11th column the picture's object.
    QSet<QString> objects;
    int drawn = 0;
    // The first two lines are the heading and its rule, so mid(2) skips them. simplified() reduces
    // the padding to single blanks, which makes the column index dependable, and the empty piece
    // after the last line end is dropped by the size check.
    for (const QString& line : run("pdfimages", {"-list", out("imgs.pdf")}).split('\n').mid(2)) {
        const QStringList columns = line.simplified().split(' ');
        if (columns.size() < 11)
            continue;
        ++drawn;
        objects << columns[10];
    }
    EXPECT_EQ(drawn, 3);
    // Three drawings that all name one object mean the picture's data is stored once; a copy per
    // row would give three numbers.
    EXPECT_EQ(objects.size(), 1);
    // A second export writes its own document whole.
    ASSERT_TRUE(report->ExportPDF(out("imgs2.pdf")));
    // The picture object belongs to the first document and cannot be used again, so the second
    // export has to put the picture in anew.
    EXPECT_EQ(run("pdfimages", {"-list", out("imgs2.pdf")}).count("jpeg"), 3);
}

TEST_F(ReportExport, PdfBarcodeDecodesBack) {
    // The last digit is the check digit: the first twelve, weighted 1 and 3 in turn, add up to 20
    // + 3 × 23 = 89, and 1 more makes 90. A reader accepts the code only when that is right.
    addRow(1, "A", "x", "r1", 1.0, 1, {}, "4006381333931");
    auto report = rows("<data set=\"righe\" field=\"importo\" type=\"ean13\" left=\"200\" width=\"700\" height=\"350\" "
                       "btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\"/>");
    ASSERT_TRUE(report->ExportPDF(out("ean.pdf")));
    // -singlefile makes pdftoppm write exactly "ean.png" without a page number, the name zbarimg
    // is given next. At 300 dots per inch the box of 70 mm is about 827 dots wide.
    run("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", out("ean.pdf"), out("ean")});
    EXPECT_EQ(run("zbarimg", {"--quiet", "--raw", out("ean.png")}).trimmed(), "4006381333931");
}
