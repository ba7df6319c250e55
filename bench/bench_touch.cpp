// The touch counter screen against bare Qt, on a database made from the program's schema with
// 20,000 published articles in 300 complete categories and three keypad layouts, the first
// of 20 sections of 40 buttons. Best of five runs for each side, the sides taking turns:
//   touch_open      the screen from creation to the first paint of its section grid (its
//                   layouts, the first one's look and sections, the F3 menu of the categories)
//                   against the bare queries of the layouts, the sections and the categories
//                   into a plain combo, plain push buttons and a plain menu, painted
//   category_menu   30 categories' sub-menus of the F3 menu, each opened for the first time
//                   and painted, against the bare query of the category's articles into a
//                   plain menu, painted
//   section_press   each of the 20 sections pressed until its 40 buttons are painted, against
//                   the bare read of the section's buttons into a plain icon list, painted
// warehouse_screen_open_ms is the warehouse screen the touch screen is built on, opened alone:
// the share of touch_open that is not the touch screen's own.
// Prints "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "CounterBenchRows.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "framework/application/CStationKey.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CCounterSound.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_touch";
constexpr int kArticles = 20000;
constexpr int kCategories = 300;
constexpr int kSections = 20;
constexpr int kButtons = 40;
constexpr int kMenus = 30; // categories opened per run
constexpr int kRuns = 5;

void fill(CDatabase& db) {
    bench::CompanyRow(kName, db);
    bench::Exec(kName, db, "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', 1)");
    bench::Articles(kName, db, kArticles);
    bench::CounterSaleRows(kName, db);
    // The categories, every article published in one of them.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('K' || LPAD(:I, 3, "
                               "'0'), 'Categoria ' || LPAD(:I, 3, '0'), 1); I = I + 1; END END")
                    .arg(kCategories));
    bench::Exec(kName, db,
                QStringLiteral("UPDATE ARTICOLO SET F_PUBBLICA = 1, ID_CATEGORIA = 'K' || "
                               "LPAD(MOD(CAST(ID AS INTEGER), %1) + 1, 3, '0')")
                    .arg(kCategories));
    // Three layouts; the first (by name) holds the sections and buttons.
    for (const char* sql : {"INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')",
                            "INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (2, 'Pizzeria')",
                            "INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (3, 'Ristorante')"})
        bench::Exec(kName, db, QString::fromLatin1(sql));
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE S INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (S <= %1) DO BEGIN "
                    "INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ICON, ID_CONFIGURAZIONE) VALUES "
                    "(:S, 'Sezione ' || :S, :S, MOD(:S, 10), 1); P = 1; WHILE (P <= %2) DO BEGIN "
                    "INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ICONA, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES "
                    "(:S * 1000 + :P, :P, MOD(:P, 10), LPAD((:S - 1) * %2 + :P, 6, '0'), 'Art. ' || "
                    "((:S - 1) * %2 + :P), :S); P = P + 1; END S = S + 1; END END")
                    .arg(kSections)
                    .arg(kButtons));
}

// The category query the screen's F3 menu runs.
const char* const kCategorieSql =
    "SELECT C.ID, C.DESCRIZIONE FROM CATEGORIA C WHERE C.F_COMPLETA = 1 AND EXISTS (SELECT 1 FROM ARTICOLO A "
    "WHERE A.ID_CATEGORIA = C.ID AND A.F_PUBBLICA = 1) ORDER BY C.DESCRIZIONE";

QSqlQuery prepared(CDatabase& db, const char* sql) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(sql)))
        bench::Fail(kName, QString::fromLatin1(sql));
    return q;
}

void run(QSqlQuery& q, const QVariantList& values = {}) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        bench::Fail(kName, q.lastQuery());
}

// --- the screen ---

std::unique_ptr<CChildDeskTouch> openScreen(CDatabase& db, QWidget& host) {
    auto d = std::make_unique<CChildDeskTouch>(nullptr, &db);
    d->SetOperation(eOperationInsert);
    d->Create(CChildDeskTouch::IDD, &host);
    d->resize(1200, 800);
    PaintWatch watch(d->GetListaSezioni().viewport(), kName);
    d->show();
    watch.Wait();
    return d;
}

void press(CChildDeskTouch& d, int section) {
    NMARRAYCTRL n;
    n.code = ACN_CLICK;
    n.pArrayCtrl = &d.GetListaSezioni();
    n.iItem = section;
    n.uState = 1;
    PaintWatch watch(d.GetListaPulsanti().viewport(), kName);
    d.OnArrayCtrlNotify(&n);
    watch.Wait();
}

void openMenu(QMenu* menu) {
    PaintWatch watch(menu, kName);
    menu->popup(QPoint(100, 100));
    watch.Wait();
    menu->hide();
}

// --- the bare way ---

struct BareScreen {
    QWidget window;
    QComboBox* combo;
    QWidget* sections;
    std::unique_ptr<QMenu> menu;
};

void openBare(CDatabase& db, BareScreen& b) {
    auto* layout = new QVBoxLayout(&b.window);
    b.combo = new QComboBox(&b.window);
    layout->addWidget(b.combo);
    b.sections = new QWidget(&b.window);
    auto* grid = new QGridLayout(b.sections);
    layout->addWidget(b.sections, 1);
    QSqlQuery layouts = prepared(db, "SELECT ID, DESCRIZIONE FROM TOUCH_CONFIGURAZIONE ORDER BY DESCRIZIONE");
    run(layouts);
    while (layouts.next())
        b.combo->addItem(layouts.value(1).toString(), layouts.value(0));
    QSqlQuery sections = prepared(db, "SELECT ID, DESCRIZIONE, ICON, COLOR_BACK FROM TOUCH_SEZIONE WHERE "
                                      "ID_CONFIGURAZIONE = ? ORDER BY NUMERO, DESCRIZIONE");
    run(sections, {b.combo->itemData(0)});
    for (int i = 0; sections.next(); ++i) {
        auto* button = new QPushButton(sections.value(1).toString(), b.sections);
        button->setFixedSize(145, 55);
        grid->addWidget(button, i / 7, i % 7);
    }
    b.menu = std::make_unique<QMenu>();
    b.menu->addAction(QStringLiteral("Mostra lista articoli"));
    b.menu->addSeparator();
    QSqlQuery categories = prepared(db, kCategorieSql);
    run(categories);
    while (categories.next())
        b.menu->addMenu(categories.value(1).toString())->setProperty("categoria", categories.value(0));
    b.window.resize(1200, 800);
    PaintWatch watch(b.sections, kName);
    b.window.show();
    watch.Wait();
}

void openBareMenu(QSqlQuery& articles, const QVariant& category) {
    QMenu menu;
    run(articles, {category});
    while (articles.next())
        menu.addAction(articles.value(1).toString() + QStringLiteral(" [") + articles.value(0).toString().trimmed() +
                       QStringLiteral("]"));
    openMenu(&menu);
}

// The warehouse screen the touch screen is built on, opened the same way: the part of the
// touch screen's opening that is not its own.
double openWarehouseScreen(CDatabase& db, QWidget& host) {
    return bench::Seconds([&] {
        auto m = std::make_unique<CChildDeskMagazzino>(nullptr, &db);
        m->SetOperation(eOperationInsert);
        m->Create(CChildDeskMagazzino::IDD, &host);
        m->resize(1200, 800);
        PaintWatch watch(m->GetLista().viewport(), kName);
        m->show();
        watch.Wait();
    });
}

struct Best {
    double open = 1e9, menu = 1e9, press = 1e9, warehouse = 1e9;
};

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    bench::SignInCompanyUser(db);
    CCounterSound::SetRecorder([](const QString&) {});

    QWidget host;
    host.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    // The categories opened: spread over the menu.
    QList<int> opened;
    for (int i = 0; i < kMenus; ++i)
        opened << i * (kCategories / kMenus);

    Best screen, bare;
    int buttons = 0, menuItems = 0, bareButtons = 0, bareMenuItems = 0;
    auto screenRun = [&](bool count) {
        std::unique_ptr<CChildDeskTouch> d;
        const double open = bench::Seconds([&] { d = openScreen(db, host); });
        if (d->GetListaSezioni().GetItemCount() != kSections)
            bench::Fail(kName, QStringLiteral("%1 sections shown").arg(d->GetListaSezioni().GetItemCount()));
        // A menu of its own for each run: every sub-menu is opened for the first time.
        std::unique_ptr<QMenu> menu(d->CreaMenuArticoli(nullptr));
        const QList<QAction*> voci = menu->actions();
        if (voci.size() != kCategories + 2)
            bench::Fail(kName, QStringLiteral("%1 menu entries").arg(voci.size()));
        int items = 0;
        const double menus = bench::Seconds([&] {
            for (int c : opened)
                openMenu(voci.at(2 + c)->menu());
        });
        for (int c : opened)
            items += int(voci.at(2 + c)->menu()->actions().size());
        int shown = 0;
        const double presses = bench::Seconds([&] {
            for (int s = 0; s < kSections; ++s) {
                press(*d, s);
                shown += d->GetListaPulsanti().GetItemCount();
            }
        });
        d.reset();
        const double warehouse = openWarehouseScreen(db, host);
        if (!count)
            return;
        screen.warehouse = std::min(screen.warehouse, warehouse);
        screen.open = std::min(screen.open, open);
        screen.menu = std::min(screen.menu, menus);
        screen.press = std::min(screen.press, presses);
        buttons = shown;
        menuItems = items;
    };
    auto bareRun = [&](bool count) {
        BareScreen b;
        const double open = bench::Seconds([&] { openBare(db, b); });
        QSqlQuery articles = prepared(db, "SELECT ID, DESCRIZIONE_RIDOTTA FROM ARTICOLO WHERE ID_CATEGORIA = ? AND "
                                          "F_PUBBLICA = 1 ORDER BY DESCRIZIONE_RIDOTTA");
        const QList<QAction*> voci = b.menu->actions();
        const double menus = bench::Seconds([&] {
            for (int c : opened)
                openBareMenu(articles, voci.at(2 + c)->menu()->property("categoria"));
        });
        QSqlQuery read = prepared(db, "SELECT ID, DESCRIZIONE, ICONA, COLOR_BACK FROM TOUCH_PULSANTE WHERE ID_SEZIONE = "
                                      "? ORDER BY NUMERO, DESCRIZIONE");
        QListWidget list;
        list.setViewMode(QListView::IconMode);
        list.setGridSize(QSize(145, 55));
        list.resize(1200, 600);
        list.show();
        QApplication::processEvents();
        int shown = 0;
        const double presses = bench::Seconds([&] {
            for (int s = 1; s <= kSections; ++s) {
                PaintWatch watch(list.viewport(), kName);
                list.clear();
                run(read, {s});
                while (read.next())
                    list.addItem(read.value(1).toString());
                shown += list.count();
                watch.Wait();
            }
        });
        if (!count)
            return;
        bare.open = std::min(bare.open, open);
        bare.menu = std::min(bare.menu, menus);
        bare.press = std::min(bare.press, presses);
        bareButtons = shown;
        // The same categories: as many articles as the screen's sub-menus listed.
        QSqlQuery total = prepared(db, "SELECT COUNT(*) FROM ARTICOLO WHERE F_PUBBLICA = 1 AND ID_CATEGORIA = ?");
        bareMenuItems = 0;
        for (int c : opened) {
            run(total, {voci.at(2 + c)->menu()->property("categoria")});
            total.next();
            bareMenuItems += total.value(0).toInt();
        }
    };
    // One of each first, not counted: fonts and caches.
    screenRun(false);
    bareRun(false);
    for (int r = 0; r < kRuns; ++r) {
        bench::InTurn(r, [&] { screenRun(true); }, [&] { bareRun(true); });
    }
    if (buttons != kSections * kButtons || bareButtons != buttons)
        bench::Fail(kName, QStringLiteral("buttons: screen %1, bare %2").arg(buttons).arg(bareButtons));
    if (menuItems != bareMenuItems)
        bench::Fail(kName, QStringLiteral("menu entries: screen %1, bare %2").arg(menuItems).arg(bareMenuItems));

    std::printf("articles: %d\ncategories: %d\nsections: %d\nbuttons_per_section: %d\n", kArticles, kCategories,
                kSections, kButtons);
    std::printf("menu_articles_opened: %d\n", menuItems);
    std::printf("touch_open_ms: %.1f\ntouch_open_bare_ms: %.1f\n", screen.open * 1000, bare.open * 1000);
    std::printf("warehouse_screen_open_ms: %.1f\n", screen.warehouse * 1000);
    std::printf("category_menu_ms_per_menu: %.2f\ncategory_menu_bare_ms_per_menu: %.2f\n",
                screen.menu * 1000 / kMenus, bare.menu * 1000 / kMenus);
    std::printf("section_press_ms_per_press: %.2f\nsection_press_bare_ms_per_press: %.2f\n",
                screen.press * 1000 / kSections, bare.press * 1000 / kSections);
    std::printf("touch_open_vs_bare: %.2f\n", screen.open / bare.open);
    std::printf("category_menu_vs_bare: %.2f\n", screen.menu / bare.menu);
    std::printf("section_press_vs_bare: %.2f\n", screen.press / bare.press);
    CCounterSound::SetRecorder({});
    return 0;
}
