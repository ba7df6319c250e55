// The search views against bare Qt, on a database made from the program's schema with
// 100,000 rows for each, written by plain SQL: registrations of 4 lines each (all of company
// 1's chart of this year, up to today), fuel movements (this year), dispenser journals (the
// last 60 days) and order tickets (this year). Each view searches as it opens, so that every
// row is listed. Each side runs in a child process of its own; the sides alternate, best of
// five:
//   <view>_search_vs_bare    "Ricerca" with the window open until its rows are painted; bare:
//                            the same statement and values read by a forward-only QSqlQuery
//                            into a QStandardItemModel in a QTableView, until painted.
//   fuel_focus_walk_vs_bare  the focus of the fuel movements moved down through 2,000 rows by
//                            the arrow key, each key handled; bare: the same keys in the bare
//                            table view.
//   contract_select_all_vs_sum  every listed contract selected, until the totals pane shows the
//                            selected total; bare: the same amounts summed as Decimal.
// Contracts: 100,000 of company 1 this year, listed by the contract search. Campaigns: 100,000
// of one customer, listed by the campaign search without a filter.
// Arguments: none. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "SearchViewBench.h"
#include "PaintWatch.h"
#include "accounting/registrations/CRicercaArticoloPartitaDoppiaView.h"
#include "advertising/campaigns/CRicercaCampagnaView.h"
#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CViewRicercaContratto.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "fuel/search/CRicercaGiornaleErogatoriView.h"
#include "fuel/search/CViewRicercaMovimentoCarburante.h"
#include "restaurant/tickets/CRicercaComandaView.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace bench_search_views {

const char* const kName = "bench_search_views";
constexpr int kRows = 100000;
constexpr int kWalk = 2000;

QDate today() {
    return QDate::currentDate();
}
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// The statement each view's first search runs, and its values.
QString statement(const QString& measure, QVariantList& values) {
    const int year = today().year();
    if (measure == "registrations") {
        values = {qlonglong(1), qlonglong(1), midnight(today().addDays(1))};
        return QStringLiteral(
            "SELECT * FROM ARTICOLO_PD_COMPLETO WHERE (SOCIETA_ID = ?) AND (ID_PIANO_DEI_CONTI = ?) "
            "AND (DATA < ?) ORDER BY DATA DESC, ID DESC");
    }
    if (measure == "fuel" || measure == "fuel_focus_walk") {
        values = {qlonglong(1), qlonglong(year)};
        return QStringLiteral(
            "SELECT * FROM RICERCA_MOVIMENTO_CARBURANTE WHERE (SOC_ID = ?) AND (MC_ANNO = ?) "
            "ORDER BY MC_ANNO DESC, MC_DATA DESC, MC_ORA DESC");
    }
    if (measure == "journals") {
        values = {qlonglong(1), midnight(today().addDays(-60)), midnight(today().addDays(1))};
        return QStringLiteral(
            "SELECT * FROM GIORNALE_EROGATORI_COMPLETO WHERE (SOC_ID = ?) AND (DATA >= ?) AND "
            "(DATA < ?) ORDER BY DATA DESC, ORA DESC, ID DESC");
    }
    if (measure == "campaigns") {
        values = {};
        return QStringLiteral(
            "SELECT * FROM CAMPAGNA_SOGGETTO ORDER BY DATA_INIZIO DESC, DESC_SOGGETTO ASC, DESCRIZIONE ASC");
    }
    if (measure == "contracts" || measure == "contract_select_all") {
        values = {qlonglong(1), qlonglong(year)};
        return QStringLiteral("SELECT * FROM CONTRATTO_COMPLETO WHERE (ID_SOCIETA = ?) AND (ANNO = ?) "
                              "ORDER BY ANNO DESC, SERIE DESC, NUMERO DESC, DATA_INIZIO DESC");
    }
    values = {qlonglong(1), midnight(QDate(year, 1, 1)), midnight(QDate(year + 1, 1, 1))};
    return QStringLiteral("SELECT * FROM RICERCA_COMANDA WHERE (SOC_ID = ?) AND (DATA_INIZIO >= ?) AND "
                          "(DATA_INIZIO < ?) ORDER BY DATA_INIZIO DESC, ID DESC");
}

const CRuntimeClass* viewClass(const QString& measure) {
    if (measure == "registrations")
        return RUNTIME_CLASS(CRicercaArticoloPartitaDoppiaView);
    if (measure == "journals")
        return RUNTIME_CLASS(CRicercaGiornaleErogatoriView);
    if (measure == "tickets")
        return RUNTIME_CLASS(CRicercaComandaView);
    if (measure == "contracts" || measure == "contract_select_all")
        return RUNTIME_CLASS(CViewRicercaContratto);
    if (measure == "campaigns")
        return RUNTIME_CLASS(CRicercaCampagnaView);
    return RUNTIME_CLASS(CViewRicercaMovimentoCarburante);
}

CDorvoListCtrl& listOf(QWidget* view) {
    if (auto* v = dynamic_cast<CRicercaArticoloPartitaDoppiaView*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CRicercaGiornaleErogatoriView*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CRicercaComandaView*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CViewRicercaMovimentoCarburante*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CViewRicercaContratto*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CRicercaCampagnaView*>(view))
        return v->GetList();
    bench::Fail(kName, QStringLiteral("no view"));
}

int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1400, 900);
    main.show();
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;

    if (side == "window") {
        CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                                 viewClass(measure));
        auto* view = bench::OpenSearchView<CDorvoSearchListFormView>(kName, tmpl, area, db);
        // The bench signs no user in to the program: the registrations' company is chosen
        // as a user chooses it (its chart of this year follows).
        if (auto* registrations = dynamic_cast<CRicercaArticoloPartitaDoppiaView*>(view)) {
            registrations->m_comboSocieta->setCurrentIndex(0); // the only company
            registrations->OnSelchangeSocieta();
        }
        QApplication::processEvents();
        CDorvoListCtrl& list = listOf(view);
        if (measure == "contract_select_all") {
            auto* contracts = dynamic_cast<CViewRicercaContratto*>(view);
            view->OnRefresh();
            list.EnsureAllRows();
            QApplication::processEvents();
            rows = list.GetItemCount();
            t.start();
            list.selectAll();
            QApplication::processEvents();
            seconds = t.nsecsElapsed() / 1e9;
            if (contracts->GetTotali()->GetTotaleSel() != contracts->GetTotali()->GetTotale() ||
                contracts->GetTotali()->GetTotale() == Decimal(0))
                bench::Fail(kName, QStringLiteral("the selected total is not the whole list's"));
        } else if (measure != "fuel_focus_walk") {
            t.start();
            PaintWatch watch(list.viewport(), kName);
            view->OnRefresh();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            list.EnsureAllRows(); // the rest is read after the first rows are shown
            rows = list.GetItemCount();
        } else {
            view->OnRefresh();
            PaintWatch::Repaint(list.viewport(), kName);
            list.EnsureAllRows();
            rows = list.GetItemCount();
            list.setFocus();
            list.SelectItem(0, true);
            QApplication::processEvents();
            t.start();
            for (int i = 0; i < kWalk; ++i) {
                QTest::keyClick(&list, Qt::Key_Down);
                QApplication::processEvents();
            }
            seconds = t.nsecsElapsed() / 1e9;
            if (list.GetNextItem(-1, LVNI_FOCUSED) != kWalk)
                bench::Fail(kName, QStringLiteral("the focus did not walk"));
        }
        area->closeAllSubWindows();
    } else {
        QVariantList values;
        const QString sql = statement(measure, values);
        QTableView table;
        table.resize(1400, 900);
        auto* model = new QStandardItemModel(&table);
        if (measure == "contract_select_all") {
            QStringList amounts;
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT IMPORTO FROM (") + sql + QStringLiteral(")"));
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec())
                bench::Fail(kName, q.lastError().text());
            while (q.next())
                amounts << q.value(0).toString();
            rows = int(amounts.size());
            t.start();
            Decimal sum;
            for (const QString& a : amounts)
                sum += Decimal(a, 127);
            seconds = t.nsecsElapsed() / 1e9;
            if (sum == Decimal(0))
                bench::Fail(kName, QStringLiteral("no amounts"));
        } else if (measure != "fuel_focus_walk") {
            table.show();
            QApplication::processEvents();
            t.start();
            PaintWatch watch(table.viewport(), kName);
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = model->rowCount();
        } else {
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            table.show();
            PaintWatch::Repaint(table.viewport(), kName);
            rows = model->rowCount();
            table.setFocus();
            table.setCurrentIndex(model->index(0, 0));
            QApplication::processEvents();
            t.start();
            for (int i = 0; i < kWalk; ++i) {
                QTest::keyClick(&table, Qt::Key_Down);
                QApplication::processEvents();
            }
            seconds = t.nsecsElapsed() / 1e9;
            if (table.currentIndex().row() != kWalk)
                bench::Fail(kName, QStringLiteral("the bare focus did not walk"));
        }
    }
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fillTable(CDatabase& db, const QString& table, const QString& body) {
    bench::FillWithTriggersOff(kName, db, table, kRows, body);
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int year = today().year();
    const int days = today().dayOfYear(); // the days of this year up to today
    const QString day = today().toString(Qt::ISODate);
    for (const QString& s : {
             QStringLiteral(
                 "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Piano', %1, 1)")
                 .arg(year),
             QStringLiteral("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                            "VALUES (1, 'V', 'Vendite', 1)"),
             QStringLiteral(
                 "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, "
                 "F_NUOVO, F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) "
                 "VALUES (900, 'Carico', 1, 0, 1, 1, 1, 1, 'CARICO')"),
         })
        bench::Exec(kName, db, s);
    const QString when =
        QStringLiteral("DT = DATEADD(-MOD(:I, %1) DAY TO CAST('%2 10:30:00' AS TIMESTAMP)); ");
    fillTable(db, QStringLiteral("ARTICOLO_PARTITA_DOPPIA"),
              when.arg(days).arg(day) +
                  QStringLiteral(
                      "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                      "ID_SOCIETA, ID_CAUSALE_CONTABILITA, ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) "
                      "VALUES (:I + 1, :I + 1, :DT, 'Registrazione ' || :I, '120.5', %1, 1, 1, 1, 1);")
                      .arg(year));
    fillTable(db, QStringLiteral("ARTICOLOPD_MASTRO"),
              QStringLiteral("INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) "
                             "VALUES (4 * :I + 1, :I + 1, '100', ''); "
                             "INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) "
                             "VALUES (4 * :I + 2, :I + 1, '20.5', ''); "
                             "INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) "
                             "VALUES (4 * :I + 3, :I + 1, '', '120'); "
                             "INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) "
                             "VALUES (4 * :I + 4, :I + 1, '', IIF(MOD(:I, 10) = 0, '0.25', '0.5'));"));
    fillTable(
        db, QStringLiteral("MOVIMENTO_CARBURANTE"),
        when.arg(days).arg(day) +
            QStringLiteral(
                "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ANNO, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                "ID_SOCIETA, ID_DEPOSITO) VALUES (:I + 1, :DT, :DT, %1, 900, 1, 1);")
                .arg(year));
    fillTable(db, QStringLiteral("GIORNALE_EROGATORI"),
              when.arg(59).arg(day) +
                  QStringLiteral("INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
                                 "VALUES (:I + 1, CAST(:DT AS DATE), :DT, 1, 1);"));
    fillTable(db, QStringLiteral("COMANDA"),
              when.arg(days).arg(day) +
                  QStringLiteral(
                      "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                      "ID_LOCALE, F_RICEVUTA) VALUES (:I + 1, :DT, 2, 1, 1, 1, MOD(:I, 2));"));
    for (const QString& s : {
             QStringLiteral("INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'MANUTENZIONE')"),
             QStringLiteral("INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'ATTIVO')"),
             QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente contratti')"),
         })
        bench::Exec(kName, db, s);
    fillTable(
        db, QStringLiteral("CONTRATTO"),
        when.arg(days).arg(day) +
            QStringLiteral(
                "INSERT INTO CONTRATTO (ID, SERIE, NUMERO, DESCRIZIONE, DATA_INIZIO, IMPORTO, ID_SOCIETA, "
                "ID_AZIENDA, ID_TIPO_CONTRATTO, ID_STATO_CONTRATTO) VALUES (:I + 1, 'A', :I + 1, "
                "'Contratto ' || :I, CAST(:DT AS DATE), (MOD(:I, 1000) + 1) || '.25', 1, 990001, 1, 1);"));
    fillTable(db, QStringLiteral("CAMPAGNA"),
              when.arg(days).arg(day) +
                  QStringLiteral("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) "
                                 "VALUES (:I + 1, 'Campagna ' || :I, 990001, :DT, DATEADD(30 DAY TO :DT), "
                                 "'Insegna ' || MOD(:I, 100));"));
}

} // namespace bench_search_views

int main(int argc, char** argv) {
    using namespace bench_search_views;
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));

    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    const QStringList measures = {
        "registrations",   "fuel", "journals", "tickets", "contracts", "campaigns",
        "fuel_focus_walk", "contract_select_all"};
    const std::vector<bench::WindowAndBare> best =
        bench::MeasureWindowAgainstBare(kName, measures, path, dir.path());
    for (int i = 0; i < 6; ++i)
        std::printf("%s_search_vs_bare: %.2f\n", qPrintable(measures[i]),
                    best[i].window.seconds / best[i].bare.seconds);
    std::printf("fuel_focus_walk_vs_bare: %.2f\n", best[6].window.seconds / best[6].bare.seconds);
    std::printf("contract_select_all_vs_sum: %.2f\n", best[7].window.seconds / best[7].bare.seconds);
    return 0;
}
