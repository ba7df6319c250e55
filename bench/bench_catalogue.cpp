// The catalogue panes against the plain Qt way of doing the same work, interleaved, best of
// five rounds:
//   list_pane_vs_bare   the list pane's search over 100,000 articles to its first paint, against
//                       a bare QSqlQuery on ARTICOLO_LIST into a QSqlQueryModel in a QTableView;
//   thumbs_25_vs_qimage the thumbnail pane with 25 articles with 1600 x 1200 JPEG photos, first
//                       paint and ten scrolls, against 25 bare QImageReader loads at 320 x 240;
//   page_16_vs_qimage   the paged pane through 20 pages of 16 of 1,000 photographed articles,
//                       against bare loads of the same files scaled to the cell.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoThumbListCtrl.h"
#include "controls/CDorvoThumbListCtrl2.h"
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CChildListaArticoliThumb.h"
#include "warehouse/articles/CChildListaArticoliThumb2.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

// Builds all test data first, then times three panes one after another in one process, all on the
// same database and under one host window. In each section the pane and its bare counterpart take
// turns within a round, and the lowest time of each side is kept. Counts are checked outside the
// timed lambdas, so a pane that shows too little cannot pass as a fast one. The ratios are pane
// time over bare time, so above 1 means the pane is slower.
constexpr const char* kName = "bench_catalogue";
constexpr int kArticles = 100000;
constexpr int kThumbs = 25;
constexpr int kPaged = 1000;
// Equals 20 pages of 16 pictures. A file is picked by article ID modulo this number, so 320
// consecutive IDs name 320 different files.
constexpr int kPagedFiles = 320;
constexpr int kRounds = 5;

// A 1600 x 1200 JPEG photo, different for each n.
void Photo(const QString& path, int n) {
    // A new QImage has undefined pixels; the gradient fill below covers the whole rectangle, so
    // none of them reach the file.
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    // The remainder keeps the hue in 0 to 359: n = 10 gives 370 % 360 = 10. Hues repeat after 360
    // values of n, but the number drawn on the photo still differs.
    gradient.setColorAt(0, QColor::fromHsv(n * 37 % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv(n * 91 % 360, 120, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 120));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
    // The painter must let go of the image before it is saved.
    painter.end();
    if (!image.save(path, "JPG", 85))
        bench::Fail(kName, "photo not written: " + path);
}

// Reads the size first and sets the scaled size before read(), so the reader delivers the picture
// already reduced. The target size comes from the thumbnail control's own FitImage. A failed read
// returns a null image, which the callers test for.
QImage ReadScaled(const QString& path, const QSize& area) {
    QImageReader reader(path);
    const QSize size = reader.size();
    reader.setScaledSize(CDorvoThumbListCtrl::FitImage(size, QRect(QPoint(0, 0), area), false).size());
    return reader.read();
}

void Paint(QWidget* viewport) {
    PaintWatch::Repaint(viewport, kName);
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    // Declared before the database and the widgets, so it is destroyed after them and its files
    // outlive their users.
    QTemporaryDir dir;
    CDatabase db;
    bench::ArticleListDatabase(kName, dir, db, kArticles);
    const QString photos = dir.filePath("foto");
    // QImage::save does not create folders, so this must come before the first Photo call.
    QDir().mkpath(photos);
    // 25 articles of department T with a photo each; 1,000 of department P sharing 320 photos.
    bench::Exec(kName, db, "INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('T', 'Miniature')");
    bench::Exec(kName, db, "INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('P', 'Pagine')");
    for (int i = 0; i < kThumbs; ++i)
        Photo(photos + QStringLiteral("/t%1.jpg").arg(i), i);
    // Numbering from 1000 keeps these pictures different from the 25 thumbnails, which use 0 to
    // 24.
    for (int i = 0; i < kPagedFiles; ++i)
        Photo(photos + QStringLiteral("/p%1.jpg").arg(i), 1000 + i);
    // ID 1 gets t0.jpg and ID 25 gets t24.jpg, matching the files written above.
    bench::Exec(
        kName, db,
        QStringLiteral("UPDATE ARTICOLO SET ID_REPARTO = 'T', FILEFOTO = 't' || (CAST(ID AS INTEGER) - 1) || "
                       "'.jpg' WHERE CAST(ID AS INTEGER) <= %1")
            .arg(kThumbs));
    // Covers IDs 26 to 1025: ID 26 gets p26.jpg, ID 320 gets p0.jpg and ID 1025 gets p65.jpg, so
    // each file serves three or four articles.
    bench::Exec(
        kName, db,
        QStringLiteral("UPDATE ARTICOLO SET ID_REPARTO = 'P', FILEFOTO = 'p' || MOD(CAST(ID AS INTEGER), %1) "
                       "|| '.jpg' WHERE CAST(ID AS INTEGER) > %2 AND CAST(ID AS INTEGER) <= %3")
            .arg(kPagedFiles)
            .arg(kThumbs)
            .arg(kThumbs + kPaged));

    QWidget host;
    host.resize(1200, 900);
    host.show();

    // --- The list pane against the bare query and model.
    CChildListaArticoli list(&host, &db, 5);
    list.SetGestisciFoto(0);
    list.SetLoadOnInitDialog(false);
    list.Create(&host);
    list.resize(1200, 900);
    list.show();
    // A stack widget with a parent: it is declared after host, so it is destroyed first and host
    // never tries to delete it.
    QTableView bareView(&host);
    bareView.resize(1200, 900);
    bareView.show();
    // Start values far above a real time in seconds, so the first round always replaces them.
    double pane = 1e9, bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        pane = std::min(pane, bench::Seconds([&] {
                            list.OnEventLoad();
                            Paint(list.GetList()->viewport());
                        }));
        if (list.GetList()->GetItemCount() != kArticles)
            bench::Fail(kName,
                        QStringLiteral("the list pane shows %1 rows").arg(list.GetList()->GetItemCount()));
        // Emptied outside the timing, so the next OnEventLoad starts from an empty list.
        list.GetList()->DeleteAllItems();
        bare = std::min(bare, bench::Seconds([&] {
                            auto* model = new QSqlQueryModel(&bareView);
                            bench::ReadIntoModel(
                                kName, model, db,
                                QStringLiteral("SELECT %1 FROM ARTICOLO_LIST WHERE "
                                               "ID_TIPO_ARTICOLO = ? ORDER BY ID")
                                    .arg(QString::fromLatin1(CChildListaArticoli::kColonneRiga)),
                                {1});
                            QAbstractItemModel* old = bareView.model();
                            bareView.setModel(model);
                            delete old;
                            Paint(bareView.viewport());
                        }));
        // setModel does not take ownership, so the model is deleted here. This also makes "old"
        // null in each round, and the bare time holds no teardown of earlier rows.
        delete bareView.model();
        bareView.setModel(nullptr);
        app.processEvents();
    }
    // Hidden so that these views do not paint during the later sections.
    list.hide();
    bareView.hide();

    // --- The thumbnail pane against 25 bare loads.
    CChildListaArticoliThumb thumbs(&host, &db, 5);
    thumbs.SetDirFoto(photos);
    thumbs.SetLoadOnInitDialog(false);
    thumbs.Create(&host);
    thumbs.resize(1200, 900);
    thumbs.show();
    // Limits the pane to the 25 photographed articles; it must be set before the first
    // OnEventLoad.
    thumbs.m_strIdReparto = QStringLiteral("T");
    double thumbPane = 1e9, thumbBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        thumbPane = std::min(thumbPane, bench::Seconds([&] {
                                 thumbs.OnEventLoad();
                                 Paint(thumbs.GetList()->viewport());
                                 // Ten scrolls of half a page down, each painted as the user sees it.
                                 QScrollBar* bar = thumbs.GetList()->verticalScrollBar();
                                 // setValue stops at the bar's maximum, so steps past the end
                                 // leave the view where it is.
                                 for (int i = 0; i < 10; ++i) {
                                     bar->setValue(bar->value() + bar->pageStep() / 2);
                                     app.processEvents();
                                 }
                             }));
        // The decode count runs on across rounds: at least 25 are needed after the first and 125
        // after the fifth, so later rounds must decode again too.
        if (thumbs.GetList()->GetDecodeCount() < kThumbs * (round + 1))
            bench::Fail(
                kName,
                QStringLiteral("the scrolls showed %1 pictures").arg(thumbs.GetList()->GetDecodeCount()));
        if (thumbs.GetList()->count() != kThumbs)
            bench::Fail(kName,
                        QStringLiteral("the thumbnail pane shows %1 items").arg(thumbs.GetList()->count()));
        thumbBare = std::min(
            thumbBare, bench::Seconds([&] {
                for (int i = 0; i < kThumbs; ++i)
                    if (ReadScaled(photos + QStringLiteral("/t%1.jpg").arg(i), QSize(320, 240)).isNull())
                        bench::Fail(kName, QStringLiteral("photo not read"));
            }));
    }
    thumbs.hide();

    // --- The paged pane through 20 pages of 16 against bare loads of the same files.
    CChildListaArticoliThumb2 paged(&host, &db, 5);
    paged.SetDirFoto(photos);
    paged.SetLoadOnInitDialog(false);
    paged.Create(&host);
    paged.resize(1200, 900);
    paged.show();
    paged.m_strIdReparto = QStringLiteral("P");
    paged.SetImmaginiPerPagina(16);
    // Interleaved page by page: the pane shows a page, then the same files are read bare.
    QSize cell;
    double pagePane = 1e9, pageBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        double paneRound = 0, bareRound = 0;
        int shown = 0;
        // The cell is taken from the control's icon size, less 4 pixels each way: 200 x 150 would
        // give 196 x 146. It is declared outside the loop because the final output prints it.
        const QSize icon = paged.GetList()->iconSize();
        cell = QSize(icon.width() - 4, icon.height() - 4);
        for (int page = 1; page <= 20; ++page) {
            // Page 1 is a full load, while pages 2 to 20 are page changes; the round's figure is
            // the sum of all twenty.
            paneRound += bench::Seconds([&] {
                if (page == 1)
                    paged.OnEventLoad();
                else if (!paged.VaiAPagina(page))
                    bench::Fail(kName, QStringLiteral("page %1 refused").arg(page));
                // repaint() paints before it returns, so the painting falls inside the timing.
                paged.GetList()->viewport()->repaint();
            });
            // The names come from the items now on the page, so the bare side reads exactly the
            // files just shown.
            QStringList files;
            for (int i = 0; i < paged.GetList()->GetItemCount(); ++i)
                files << paged.GetList()->GetItemImageFilename(i);
            shown += int(files.size());
            bareRound += bench::Seconds([&] {
                for (const QString& file : files)
                    if (ReadScaled(file, cell).isNull())
                        bench::Fail(kName, "photo not read: " + file);
            });
        }
        // 20 pages of 16 make 320 items, while the pane's total must still count all 1,000
        // articles.
        if (shown != 320 || paged.GetNumeroArticoli() != kPaged)
            bench::Fail(
                kName,
                QStringLiteral("the paged pane showed %1 of %2").arg(shown).arg(paged.GetNumeroArticoli()));
        pagePane = std::min(pagePane, paneRound);
        pageBare = std::min(pageBare, bareRound);
    }

    std::printf("articles: %d\n", kArticles);
    std::printf("list_pane_ms: %.1f\nlist_bare_ms: %.1f\n", pane * 1000, bare * 1000);
    std::printf("thumbs_25_ms: %.1f\nthumbs_25_qimage_ms: %.1f\n", thumbPane * 1000, thumbBare * 1000);
    std::printf("page_16_ms: %.1f\npage_16_qimage_ms: %.1f (cell %dx%d)\n", pagePane * 1000, pageBare * 1000,
                cell.width(), cell.height());
    // Each ratio divides two best times, which may come from different rounds: 0.6 s over 0.5 s
    // prints 1.20.
    std::printf("list_pane_vs_bare: %.2f\n", pane / bare);
    std::printf("thumbs_25_vs_qimage: %.2f\n", thumbPane / thumbBare);
    std::printf("page_16_vs_qimage: %.2f\n", pagePane / pageBare);
    return 0;
}
