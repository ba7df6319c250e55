// The report engine against a bare QPainter, in one run: a list report of 10,000 rows × 10
// fields (texts, integers, amounts, dates) from a fixture table of a private embedded
// database (template bench_report.xml) is built, then drawn into pictures page by page; the
// same texts are drawn by a bare QPainter at the same positions, in the same fonts and with
// the same flags into the same pictures.
//   pages                          pages of the report
//   report_build_seconds           Finalize: data, elements, paging
//   report_draw_vs_bare_qpainter   drawing every page through the report / the bare drawing
// The same report is then exported to PDF, against the same texts written at the same
// positions straight through libharu (the same calls, the same embedded fonts, no report):
//   report_pdf_vs_bare_hpdf        the report's PDF export / the bare libharu document
// Prints "name: value" lines; the ratio comes last.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDC.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CFont.h"
#include "platform/CRegistry.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportExportText.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <hpdf.h>
#include <map>
#include <vector>

namespace {

// Ends the process with status 1 from any depth, lambdas included, so the steps in main need no
// error path of their own.
void fail(const char* what) {
    std::fprintf(stderr, "bench_report: %s\n", what);
    std::exit(1);
}

// One text as the report draws it.
struct Text {
    // In report units, which are also pixels of picture(); barePdf scales them to points.
    QRectF box;
    int flags;
    // Borrowed from the report's style, not owned: the report must outlive the list. bare() also
    // compares these addresses to spot a font change.
    const QFont* font;
    QString text;
    QString fontId;
    // 0 is left, 1 is right and 2 is centre, so right and centre are swapped against the text
    // box's own m_nAlign.
    int align; // libharu's
};

// Called by libharu when a call fails. It exits instead of returning, which is why barePdf checks
// no status or handle.
void onPdfError(HPDF_STATUS error, HPDF_STATUS detail, void*) {
    std::fprintf(stderr, "bench_report: libharu error %04lX (%lu)\n", error, detail);
    std::exit(1);
}

// An A4 page at a tenth of a millimetre per pixel: 2100 × 2970 pixels are 210 × 297 mm, and 10000
// dots per metre × 0.0254 gives the 254 per inch.
QImage picture() {
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000); // 254 dots per inch: a report unit is a pixel
    image.setDotsPerMeterY(10000);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, whose constructor picks the platform plugin. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    QTemporaryDir dir;
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CRegistry::SetFiles(dir.filePath("registry-user.ini"), dir.filePath("registry-machine.ini"));
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        fail("engine not prepared");

    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    CDatabaseBuilder::CreateEmptyDatabase(params);
    {
        // The scope destroys this CDatabase before the configuration is loaded and the report
        // reaches the table through its DSN.
        CDatabase db;
        db.Open(params);
        db.ExecuteSQL("CREATE TABLE BENCH_RIGHE (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                      "DESCRIZIONE VARCHAR(100), CATEGORIA VARCHAR(20), QUANTITA INTEGER, COLLI INTEGER, "
                      "PREZZO NUMERIC(15,3), IMPORTO VARCHAR(20), DATA_DOC DATE, DATA_CONS TIMESTAMP)");
        // Every value is derived from I, so each run gets the same rows. Row 1234 becomes
        // ART101234, 'Cat. 12', quantity 70, 3 packages, price 234.125, amount text '3702.50', and
        // the dates 2024-05-19 and 2024-05-04 10:00.
        db.ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10000) DO BEGIN "
                      "INSERT INTO BENCH_RIGHE VALUES (:I, 'ART' || (100000 + :I), "
                      "'Articolo di prova numero ' || :I, 'Cat. ' || MOD(:I, 13), MOD(:I, 97), MOD(:I, 7) + 1, "
                      "MOD(:I, 1000) + 0.125, (MOD(:I, 5000) * 3) || '.50', DATEADD(MOD(:I, 365) DAY TO DATE "
                      "'2024-01-01'), DATEADD(MOD(:I, 90) DAY TO TIMESTAMP '2024-03-01 10:00:00')); "
                      "I = I + 1; END END");
    }
    {
        // The file is closed, and so flushed, when this block ends; that has to happen before
        // Initialize runs below.
        QFile ini(CDataFolder::IniFile());
        if (!ini.open(QIODevice::WriteOnly))
            fail("ini");
        // Both values go through one arg() call, which substitutes in a single pass: a "%2" inside
        // the database path would not be taken for a placeholder.
        ini.write(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                                 "RootDirectory=%2\n")
                      .arg(params.path, dir.path())
                      .toUtf8());
    }
    CApplicationAdministrator* administrator = CApplicationAdministrator::GetInstance();
    if (!administrator->GetRegistry()->Initialize())
        fail("configuration");
    const QString dsn = administrator->GetConnection()->GetDefaultDSNString(QString());

    const QString templatePath = dir.filePath("bench_report.xml");
    // QFile::copy does not overwrite, so the target has to be a new name; the fresh temporary
    // directory provides that.
    if (!QFile::copy(QStringLiteral(CORVA_BENCH_SOURCE_DIR "/bench_report.xml"), templatePath))
        fail("template");

    CDorvoReportEx report;
    report.SetParam("p_dsn", dsn);
    if (!report.CreateReport(templatePath))
        fail("template not loaded");
    // Measured on the same size and resolution as the pictures drawn later, so font metrics at
    // layout and at drawing agree. The image is declared before the CDC attached to it and so
    // outlives it.
    QImage measuring = picture();
    CDC measuringDC;
    measuringDC.Attach(&measuring);
    QElapsedTimer timer;
    // Loading the template is already done here, so the build time covers Finalize alone.
    timer.start();
    if (!report.Finalize(&measuringDC, false))
        fail("report not built");
    const double build = timer.nsecsElapsed() / 1e9;
    const int pages = report.GetPageCount();

    // The same texts for the bare painter: content rectangles, flags, fonts and texts.
    std::vector<std::vector<Text>> texts(pages);
    // Turns a report element into a Text of the given page. Elements that are not text boxes are
    // skipped, so the bare sides draw texts only. The box's rectangle is relative to its row: with
    // r.top 10, r.bottom 50 and m_nRowTop 300 the text starts at 310 and is 40 high.
    auto add = [&](int page, const CDRElementEx* element, int dy) {
        const auto* box = dynamic_cast<const CDRTextBoxEx*>(element);
        if (!box)
            return;
        const CRect r = box->GetRect();
        // Codes other than the two tested fall back to left here, and to top in the vertical case
        // below.
        const int horizontal = box->m_nAlign == 1 ? Qt::AlignHCenter : box->m_nAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
        const int vertical = box->m_nVAlign == 4 ? Qt::AlignVCenter : box->m_nVAlign == 8 ? Qt::AlignBottom : Qt::AlignTop;
        const CFont* font = report.GetStyle(box->m_strFont);
        texts[page].push_back({QRectF(r.left, r.top + box->m_nRowTop + dy, r.right - r.left, r.bottom - r.top),
                               horizontal | vertical | Qt::TextSingleLine, &font->GetQFont(), box->GetText(false),
                               box->m_strFont, box->m_nAlign == 1 ? 2 : box->m_nAlign == 2 ? 1 : 0});
    };
    for (int page = 0; page < pages; ++page) {
        // GetPageHdrItems takes no page number, so the report is moved to the page before its
        // header items are read.
        report.GotoPage(page);
        for (const CDRElementEx* element : report.GetPageHdrItems())
            add(page, element, 0);
        // The range is inclusive at both ends; starting from 0 and -1 leaves the loop below empty
        // if no range is filled in.
        int first = 0, last = -1;
        report.GetPageItemRange(page, first, last);
        for (int i = first; i <= last; ++i)
            add(page, report.GetReportItems()[i], 0);
    }

    QImage image = picture();
    // Returns the summed seconds of all pages. Clearing the picture stays outside the clock, while
    // attaching and releasing the CDC are inside, matching the QPainter set up and ended within
    // the timing of bare().
    auto viaReport = [&] {
        double seconds = 0;
        for (int page = 0; page < pages; ++page) {
            image.fill(Qt::white);
            timer.restart();
            CDC dc;
            dc.Attach(&image);
            report.DrawPage(&dc, page, 0, 0);
            dc.DeleteDC();
            seconds += timer.nsecsElapsed() / 1e9;
        }
        return seconds;
    };
    auto bare = [&] {
        double seconds = 0;
        for (int page = 0; page < pages; ++page) {
            image.fill(Qt::white);
            timer.restart();
            QPainter painter(&image);
            // Reset for each page because each page has a new painter, which starts with the
            // default font.
            const QFont* current = nullptr;
            for (const Text& t : texts[page]) {
                // Texts of one style share one QFont address, so comparing pointers is enough to
                // avoid a repeated setFont.
                if (t.font != current) {
                    painter.setFont(*t.font);
                    current = t.font;
                }
                painter.drawText(t.box, t.flags, t.text);
            }
            painter.end();
            seconds += timer.nsecsElapsed() / 1e9;
        }
        return seconds;
    };
    // Timed three times, interleaved; the best time counts.
    double drawn = -1, baseline = -1;
    for (int round = 0; round < 3; ++round) {
        const double r = viaReport();
        const double b = bare();
        // A negative value means no time yet. The first round must replace it, since std::min
        // against -1 would stay at -1 for good.
        drawn = drawn < 0 ? r : std::min(drawn, r);
        baseline = baseline < 0 ? b : std::min(baseline, b);
    }

    // PDF: the report's export against the same texts through libharu alone.
    const QString pdfPath = dir.filePath("report.pdf");
    auto viaReportPdf = [&] {
        timer.restart();
        if (!report.ExportPDF(pdfPath))
            fail("PDF export failed");
        return timer.nsecsElapsed() / 1e9;
    };
    const QString barePath = dir.filePath("bare.pdf");
    // Builds the whole document anew in each round, so loading the fonts, compressing and saving
    // the file are all part of the time.
    auto barePdf = [&] {
        timer.restart();
        HPDF_Doc pdf = HPDF_New(onPdfError, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        // Two caches: several font ids may differ only in size, and then share one loaded file and
        // one handle here, while the map below keeps the size for each id.
        std::map<QString, HPDF_Font> loaded; // by file
        std::map<QString, std::pair<HPDF_Font, HPDF_REAL>> fonts; // by font id
        auto font = [&](const QString& id) {
            auto it = fonts.find(id);
            if (it != fonts.end())
                return it->second;
            const CDorvoReportEx::CFontInfo* info = report.GetFontInfo(id);
            QString name;
            QString file;
            // Composes the face name to look up, such as "DejaVu Sans Bold Italic"; only a weight
            // of exactly FW_BOLD adds "Bold".
            CDorvoReportEx::FindFontFile(info->m_lf.lfFaceName + (info->m_lf.lfWeight == FW_BOLD ? " Bold" : "") +
                                             (info->m_lf.lfItalic ? " Italic" : ""),
                                         name, file);
            // operator[] inserts a null handle for a file not seen before. As this is a reference,
            // the assignment below fills the cache entry itself.
            HPDF_Font& handle = loaded[file];
            // HPDF_TRUE embeds the font in the document. The encoding has to match the bytes
            // ToCp1252 produces for the texts.
            if (!handle)
                handle = HPDF_GetFont(pdf, HPDF_LoadTTFontFromFile(pdf, QFile::encodeName(file).constData(), HPDF_TRUE),
                                      "CP1252");
            return fonts[id] = {handle, static_cast<HPDF_REAL>(info->m_nPointSize)};
        };
        // From report units, 254 per inch, to PDF points, 72 per inch: a width of 2100 becomes
        // about 595.3 points.
        const double sx = 72.0 / 254.0;
        for (int page = 0; page < pages; ++page) {
            HPDF_Page p = HPDF_AddPage(pdf);
            HPDF_Page_SetWidth(p, static_cast<HPDF_REAL>(report.GetPageWidth() * sx));
            HPDF_Page_SetHeight(p, static_cast<HPDF_REAL>(report.GetPageHeight() * sx));
            const double height = report.GetPageHeight() * sx;
            for (const Text& t : texts[page]) {
                const auto f = font(t.fontId);
                // libharu needs a current font on the page before text is shown, and a new page
                // has none. It is set for every text, even when unchanged.
                HPDF_Page_SetFontAndSize(p, f.first, f.second);
                HPDF_Page_BeginText(p);
                // Kept in a named variable so that the pointer from constData() stays valid during
                // the call below.
                const QByteArray bytes = ReportExportText::ToCp1252(t.text);
                // PDF measures y upwards from the bottom edge, so it is subtracted from the page
                // height: on a page 2970 units high, a top of 254 lies 72 points below the upper
                // edge, at about 769.9.
                HPDF_Page_TextRect(p, static_cast<HPDF_REAL>(t.box.left() * sx),
                                   static_cast<HPDF_REAL>(height - t.box.top() * sx),
                                   static_cast<HPDF_REAL>(t.box.right() * sx),
                                   static_cast<HPDF_REAL>(height - t.box.bottom() * sx), bytes.constData(),
                                   static_cast<HPDF_TextAlignment>(t.align), nullptr);
                HPDF_Page_EndText(p);
            }
        }
        HPDF_SaveToFile(pdf, QFile::encodeName(barePath).constData());
        // Frees the document together with its font handles, so neither cache may be used after
        // this; both are local to the call.
        HPDF_Free(pdf);
        return timer.nsecsElapsed() / 1e9;
    };
    double exported = -1, barePdfSeconds = -1;
    for (int round = 0; round < 3; ++round) {
        const double r = viaReportPdf();
        const double b = barePdf();
        exported = exported < 0 ? r : std::min(exported, r);
        barePdfSeconds = barePdfSeconds < 0 ? b : std::min(barePdfSeconds, b);
    }

    administrator->Delete();
    std::printf("pages: %d\n", pages);
    std::printf("report_build_seconds: %.2f\n", build);
    std::printf("report_draw_seconds: %.3f\n", drawn);
    std::printf("bare_qpainter_seconds: %.3f\n", baseline);
    std::printf("report_pdf_seconds: %.3f\n", exported);
    std::printf("bare_hpdf_seconds: %.3f\n", barePdfSeconds);
    // Above 1 the report is slower than the bare side: 0.300 s against 0.200 s prints 1.50. The
    // division uses the unrounded times, so it can differ slightly from the quotient of the
    // printed ones.
    std::printf("report_pdf_vs_bare_hpdf: %.2f\n", exported / barePdfSeconds);
    std::printf("report_draw_vs_bare_qpainter: %.2f\n", drawn / baseline);
    return 0;
}
