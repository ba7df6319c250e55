// The classification lists against bare Qt, on a database made from the program's schema with
// 100,000 categories and 100,000 families over 1,000 of them (100 each). Each side runs in a
// child process of its own; the sides alternate, best of five:
//   categories_vs_bare       the category list from its construction until its rows are
//                            painted; bare: ID, DESCRIZIONE, F_COMPLETA, ID_REPARTO of every
//                            category by description, read by a forward-only QSqlQuery into a
//                            QSqlQueryModel in a QTableView, until painted.
//   families_filter_vs_bare  in the open family list (associated with categories), choosing one
//                            category in the filter box until its 100 families are listed and
//                            painted; bare: the same filtered query into a new model of the
//                            table view that showed every family, whose former model (the rows
//                            shown before) is deleted, until painted.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace bench_classification {

const char* const kName = "bench_classification";
constexpr int kCategories = 100000;
constexpr int kFamilies = 100000;
constexpr int kParents = 1000;
// The category chosen in the filter: one of the 1,000 with families.
const char* const kChosen = "C000500";

// One side of one measure, in this process: "seconds rows" on stdout.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    QApplication::processEvents();
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;
    if (measure == "categories") {
        t.start();
        if (side == "window") {
            CDlgListaCategorie list(nullptr, &db);
            list.SetOperation(eOperationList);
            list.resize(1000, 700);
            PaintWatch watch(list.List().viewport(), kName);
            list.show();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = list.List().GetItemCount();
        } else {
            QTableView view;
            view.resize(1000, 700);
            PaintWatch watch(view.viewport(), kName);
            auto* model = new QSqlQueryModel(&view);
            bench::ReadIntoModel(
                kName, model, db,
                "SELECT ID, DESCRIZIONE, F_COMPLETA, ID_REPARTO FROM CATEGORIA ORDER BY DESCRIZIONE", {});
            view.setModel(model);
            view.show();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = model->rowCount();
        }
    } else {
        if (side == "window") {
            CDlgListaFamiglia list(nullptr, &db);
            list.SetOperation(eOperationList);
            list.resize(1000, 700);
            list.show();
            QApplication::processEvents();
            const int index = list.m_comboParent->findData(QString::fromLatin1(kChosen));
            if (index < 0)
                bench::Fail(kName, "the category is not in the filter box");
            PaintWatch watch(list.List().viewport(), kName);
            t.start();
            list.m_comboParent->setCurrentIndex(index);
            emit list.m_comboParent->activated(index);
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = list.List().GetItemCount();
        } else {
            QTableView view;
            view.resize(1000, 700);
            auto* all = new QSqlQueryModel(&view);
            bench::ReadIntoModel(kName, all, db,
                                 "SELECT ID, DESCRIZIONE, ID_CATEGORIA FROM FAMIGLIA ORDER BY DESCRIZIONE",
                                 {});
            view.setModel(all);
            view.show();
            QApplication::processEvents();
            PaintWatch watch(view.viewport(), kName);
            t.start();
            auto* model = new QSqlQueryModel(&view);
            bench::ReadIntoModel(
                kName, model, db,
                "SELECT ID, DESCRIZIONE, ID_CATEGORIA FROM FAMIGLIA WHERE ID_CATEGORIA = ? ORDER BY "
                "DESCRIZIONE",
                {QString::fromLatin1(kChosen)});
            view.setModel(model);
            // The rows shown before go, as the list's do.
            delete all;
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = model->rowCount();
        }
    }
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                               "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ("
                               "'C' || LPAD(CAST(:I AS VARCHAR(10)), 6, '0'), 'Categoria ' || "
                               "LPAD(CAST(MOD(:I * 7919, %1) AS VARCHAR(10)), 6, '0'), MOD(:I, 2)); "
                               "I = I + 1; END END")
                    .arg(kCategories));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                               "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ("
                               "'F' || LPAD(CAST(:I AS VARCHAR(10)), 6, '0'), 'Famiglia ' || "
                               "LPAD(CAST(MOD(:I * 104729, %1) AS VARCHAR(10)), 6, '0'), "
                               "'C' || LPAD(CAST(MOD(:I, %2) AS VARCHAR(10)), 6, '0')); "
                               "I = I + 1; END END")
                    .arg(kFamilies)
                    .arg(kParents));
    bench::Exec(
        kName, db,
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/famiglia/associacategoria', "
        "'1') MATCHING (CHIAVE)");
}

} // namespace bench_classification

int main(int argc, char** argv) {
    using namespace bench_classification;
    return bench::RunChildrenBench(argc, argv, kName, child, fill, {"categories", "families"},
                                   {"categories_vs_bare", "families_filter_vs_bare"});
}
