// The report-document program against the report engine in this process, same database,
// same template, same run: an article catalogue of 5,000 entries with photos (200 x 150).
//   finalize_remote_vs_local  the automation Finalize of corvaBizPrint, its data read through
//                             this program (IDorvoPrint), vs Finalize of the same template by
//                             the engine here
//   page_turn_vs_draw         the next-page command of corvaBizPrint's view until the page is
//                             painted vs a bare DrawCurrentPage of each page on a QImage
// Best of three; prints "name: value" lines, the ratios last.
#include "BenchDatabase.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/print/automation/IDorvoPrint.h"
#include "platform/CDC.h"
#include "print/CDorvoPrintDoc.h"
#include "print/CDorvoPrintFrame.h"
#include "print/CDorvoPrintView.h"
#include "reporting/CDorvoReportEx.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_print_server";
constexpr int kArticles = 5000;
constexpr int kTurns = 60;

// Makes one photo file and two rows for each article, plus the single category they all belong to.
// The rows go in as one transaction, so they are committed once rather than 10,000 times.
void fill(CDatabase& db, const QString& photos) {
    QImage photo(200, 150, QImage::Format_RGB32);
    db.BeginTrans();
    bench::Exec(kName, db, "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (1, 'Catalogo generale', 2)");
    for (int i = 1; i <= kArticles; ++i) {
        // The number is padded to five digits, so article 42 becomes A00042 and its photo
        // A00042.png.
        const QString id = QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString file = id + QStringLiteral(".png");
        // The hue moves 7 degrees per article and wraps at 360: article 51 gets 357, article 52
        // gets 4. Neighbouring photos therefore differ in colour as well as in the code drawn on
        // them.
        photo.fill(QColor::fromHsv((i * 7) % 360, 200, 200));
        QPainter painter(&photo);
        painter.drawText(photo.rect(), Qt::AlignCenter, id);
        // The painter has to finish before the image is saved, and before the next round fills the
        // same image again.
        painter.end();
        if (!photo.save(QDir(photos).filePath(file)))
            bench::Fail(kName, "photo not written");
        // FILEFOTO holds the bare file name; the folder reaches the report separately, as
        // p_foto_dir.
        db.ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, FILEFOTO) VALUES (?, ?, ?)",
                      {id, QStringLiteral("Articolo numero %1 del catalogo").arg(i), file});
        db.ExecuteSQL("INSERT INTO VOCE_CATALOGO_ARTICOLO (NUMERO, ID_CATALOGO_CATEGORIA, ID_ARTICOLO) VALUES (?, 1, ?)",
                      {i, id});
    }
    db.CommitTrans();
}

// All three layouts take their parameters from here, so they read the same catalogue. The id 1 is
// the category inserted by fill.
QList<QPair<QString, QString>> params(const QString& photos) {
    return {{"p_dsn", CApplicationAdministrator::GetInstance()->GetConnection()->GetDefaultDSNString(QString())},
            {"p_id_catalogo", "1"},
            {"p_foto_dir", photos}};
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the QApplication is constructed, so this has to come
    // first.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Database, photos, template and settings all live in this folder, which is removed when main
    // returns. Being declared before the report objects, it is destroyed after them.
    QTemporaryDir dir;
    const QString photos = dir.filePath("foto");
    const QString reports = dir.filePath("report");
    QDir().mkpath(photos);
    QDir().mkpath(reports);
    const QString templatePath = reports + "/catalogo_articoli.xml";
    // QFile::copy does not create folders and refuses to overwrite, so the report folder is made
    // beforehand.
    if (!QFile::copy(QStringLiteral(CORVA_REPORTS_DIR "/catalogo/catalogo_articoli.xml"), templatePath))
        bench::Fail(kName, "template not copied");
    {
        CDatabase db;
        bench::OpenFilledRunDatabase(kName, dir, db, [&photos](CDatabase& d) { fill(d, photos); });
        db.Close();
    }
    QFile ini(dir.filePath("corvaBiz.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        bench::Fail(kName, "ini not written");
    // The four-argument arg fills every marker in one pass, so a percent sign inside a path is not
    // taken for another marker.
    ini.write(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                             "RootDirectory=%2\nReport Path=%3\nFoto Dir=%4\n")
                  .arg(bench::RunDatabasePath(dir.path()), dir.path(), reports, photos)
                  .toUtf8());
    // Closing writes the buffered text to disk before the registry is initialised.
    ini.close();
    CApplicationAdministrator* administrator = CApplicationAdministrator::GetInstance();
    if (!administrator->GetRegistry()->Initialize() || !administrator->GetConnection()->Connect(QString()))
        bench::Fail(kName, "no connection");
    const QString runtime = dir.filePath("run");
    QDir().mkpath(runtime);
    // The XDG rules require the runtime directory to be accessible to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both variables are set before CreateDispatch, so a process started from then on inherits
    // them.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());

    // The engine here.
    double local = 1e9;
    int localPages = 0;
    for (int round = 0; round < 3; ++round) {
        CDorvoReportEx report;
        for (const auto& [name, value] : params(photos))
            report.SetParam(name, value);
        if (!report.CreateReport(templatePath))
            bench::Fail(kName, "template not loaded");
        bool built = false;
        // Only Finalize is timed; making the report, setting parameters and loading the template
        // stay outside. The result is kept in a variable so that checking it costs nothing in the
        // measurement.
        local = std::min(local, bench::Seconds([&] { built = report.Finalize(nullptr, false); }));
        if (!built)
            bench::Fail(kName, "local layout failed");
        // This count is the reference that both the remote layout and the view must match.
        localPages = report.GetPageCount();
    }

    // corvaBizPrint, the data through this program.
    double remote = 1e9;
    int remotePages = 0;
    IDorvoPrint print;
    CDorvoAutomationException error;
    if (!print.CreateDispatch("DorvoPrint.Document", &error))
        bench::Fail(kName, error.GetErrorMessage());
    // Unlike the local rounds, these reuse one automation object, so parameters and template are
    // given again before each timed Finalize.
    for (int round = 0; round < 3; ++round) {
        try {
            for (const auto& [name, value] : params(photos))
                print.SetParam(name, value);
            print.Create(templatePath);
            bool built = false;
            remote = std::min(remote, bench::Seconds([&] { built = print.Finalize(); }));
            if (!built)
                bench::Fail(kName, "remote layout failed");
            remotePages = print.GetPageCount();
        } catch (const CDorvoAutomationException& e) {
            bench::Fail(kName, e.GetErrorMessage());
        }
    }
    print.ReleaseDispatch();
    // corvaBizPrint laid out the same pages as the engine here.
    if (remotePages != localPages)
        bench::Fail(kName, QStringLiteral("corvaBizPrint has %1 pages, the engine here %2")
                               .arg(remotePages)
                               .arg(localPages));

    // Page turns in the program's view against bare drawing.
    CDorvoPrintFrame frame;
    frame.resize(1024, 768);
    frame.show();
    CDorvoPrintDoc* document = frame.NewDocument();
    for (const auto& [name, value] : params(photos))
        document->AutoSetParam(name, value);
    if (!document->AutoCreateReport(templatePath) || !document->AutoFinalize())
        bench::Fail(kName, "view layout failed: " + document->GetLastError());
    // The view laid out the same pages as the engine here.
    if (document->GetPageCountEx() != localPages)
        bench::Fail(kName, QStringLiteral("the view has %1 pages, the engine here %2")
                               .arg(document->GetPageCountEx())
                               .arg(localPages));
    CDorvoPrintView* view = frame.GetActiveView();
    // A document of N pages has N - 1 turns: 21 pages give 20, while 61 or more give the full 60.
    const int turns = std::min(kTurns, document->GetPageCountEx() - 1);
    QCoreApplication::processEvents();
    double turn = 1e9;
    double draw = 1e9;
    for (int round = 0; round < 3; ++round) {
        frame.OnCommand(ID_PRIMA_PAGINA);
        // Lets the first page's pending paint happen now, so that it is not mistaken for the first
        // timed turn.
        QCoreApplication::processEvents();
        turn = std::min(turn, bench::Seconds([&] {
            for (int i = 0; i < turns; ++i) {
                // The count is read before the command, since a paint made during the command
                // would otherwise be missed and the loop below would wait for another.
                const int painted = view->GetPaintCount();
                frame.OnCommand(ID_PAGINA_SUCCESSIVA);
                while (view->GetPaintCount() == painted)
                    QCoreApplication::processEvents();
            }
        }));
        // The bare drawing uses the size of the view's first child widget, or a fixed size if that
        // is empty.
        const QSize size = view->findChild<QWidget*>()->size();
        QImage image(size.isEmpty() ? QSize(794, 1123) : size, QImage::Format_RGB32);
        // This is the report the view itself shows, already laid out, so only page drawing is
        // measured.
        CDorvoReportEx& report = document->GetReport();
        draw = std::min(draw, bench::Seconds([&] {
            for (int i = 1; i <= turns; ++i) {
                // Clearing the image is deliberately inside the timing, as part of producing a
                // page.
                image.fill(Qt::white);
                QPainter painter(&image);
                CDC dc;
                dc.AttachPainter(&painter);
                report.GotoPage(i);
                report.DrawCurrentPage(&dc, 0, 0);
                dc.ReleasePainter();
            }
        }));
    }
    std::printf("articles: %d\n", kArticles);
    std::printf("pages: %d\n", localPages);
    std::printf("finalize_local_s: %.3f\n", local);
    std::printf("finalize_remote_s: %.3f\n", remote);
    std::printf("page_turns: %d\n", turns);
    // Total seconds become milliseconds per turn: 0.9 s over 60 turns prints 15.00.
    std::printf("page_turn_ms: %.2f\n", turn * 1000.0 / turns);
    std::printf("page_draw_ms: %.2f\n", draw * 1000.0 / turns);
    // Above 1 means the remote way is slower: 2.5 s against 2.0 s prints 1.25.
    std::printf("finalize_remote_vs_local: %.2f\n", remote / local);
    std::printf("page_turn_vs_draw: %.2f\n", turn / draw);
    // Every statement and connection closed before the embedded engine goes.
    for (QMdiSubWindow* window : frame.GetMdiArea()->subWindowList())
        delete window;
    administrator->GetConnection()->Disconnect();
    administrator->Delete();
    return 0;
}
