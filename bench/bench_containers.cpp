// The container windows against bare Qt, on a database made from the program's schema with
// 100,000 container movements over 20 causals and two years (300,000 lines) and the orders
// of 400 customers, 50 open orders of 20 lines of the measured one. Each side runs in a child
// process of its own; the sides alternate, best of five:
//   list_vs_bare     the movement list with its default filters (this year, the user's
//                    company), from its construction until its rows are painted; bare: the
//                    same statement of RICERCA_DOCUMENTO_VUOTI with the same bound conditions
//                    and order, held by a QSqlQueryModel (every row fetched) in a
//                    QTableView, until painted.
//   residue_vs_bare  the order residue picker of the customer until its cart is painted; bare:
//                    the same statement of ORDINI_DA_CLIENTE read into a model, one reference
//                    row before each order's lines, until painted.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CDomainAzienda.h"
#include "warehouse/containers/CDlgListaDocumentoVuoto.h"
#include "warehouse/containers/CDlgResiduoOrdini.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_containers {

// Builds a large test database once, then times a program window or its bare Qt counterpart and
// prints the seconds and the row count. The entry point hands fill and child to
// bench::RunChildrenBench, and child picks its branch from the measure and side it is given. Both
// sides open the same database, sign in the same way and stop the clock only after the rows are
// painted. The constants tie the two halves together, because fill shapes the rows that the
// queries in child select.
const char* const kName = "bench_containers";
constexpr int kMovements = 100000;
constexpr int kLinesPerMovement = 3;
constexpr int kCausals = 20;
constexpr int kCustomers = 400;
// Also the first customer ID: fill numbers the customers from here, so with 400 of them they run
// from 1000 to 1399 and the measured one is the first.
constexpr long kMeasuredCustomer = 1000;
constexpr int kOrders = 50;
constexpr int kOrderLines = 20;
// Spread over the 399 other customers, about five each. Their 40,000 lines are what the customer
// condition has to leave out.
constexpr int kOtherOrders = 2000;

// The arguments come in a fixed order: measure, side, database path, folder. Whatever is not a
// known measure with side "window" falls to the last branch, which is the bare side, and there any
// measure but "list" is taken as the residue. db is declared before the windows and models, so it
// outlives them.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    CCarrelliDocumento::Registra();
    // Handles the events left over from start-up before a clock runs, so that they are not charged
    // to the side being measured.
    QApplication::processEvents();
    const int year = QDate::currentDate().year();
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;
    if (measure == "list" && side == "window") {
        // Started before the window is constructed, since the constructor's work is part of what
        // the user waits for.
        t.start();
        CDlgListaDocumentoVuoto list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.resize(1000, 700);
        // Attached before show(), so that the first paint comes after the watch is in place.
        PaintWatch watch(list.List().viewport(), kName);
        list.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        // Counted after the clock was read, so the count costs the measure nothing. The same holds
        // in the other two branches.
        rows = list.List().GetItemCount();
    } else if (measure == "residue" && side == "window") {
        CDomainAzienda cliente(&db);
        // The customer is set up before the clock starts; only the dialog's own work is timed.
        cliente.Set_ID(kMeasuredCustomer);
        t.start();
        CDlgResiduoOrdini dlg(nullptr, &db);
        dlg.idModulo = 4;
        dlg.azienda = &cliente;
        dlg.resize(1000, 700);
        dlg.show();
        // The cart is asked for only once the dialog has been shown. The lines below dereference
        // it, so they rely on Fail not coming back.
        if (!dlg.Carrello())
            bench::Fail(kName, QStringLiteral("no cart"));
        // A watch set before show(), as in the list branch, would need the cart's list at that
        // point; here the repaint is asked for once the cart is there.
        PaintWatch::Repaint(dlg.Carrello()->m_List->viewport(), kName);
        seconds = t.nsecsElapsed() / 1e9;
        rows = dlg.Carrello()->m_List->GetItemCount();
    } else {
        t.start();
        // Built after the clock starts, to match the window sides. The model of either measure is
        // a child of this view and is deleted with it.
        QTableView view;
        view.resize(1000, 700);
        PaintWatch watch(view.viewport(), kName);
        QAbstractItemModel* model = nullptr;
        if (measure == "list") {
            auto* list = new QSqlQueryModel(&view);
            model = list;
            // The two values bind ANNO and ID_SOCIETA in that order. All movements belong to
            // company 1 and fill puts half of them in the current year, so 50,000 of the 100,000
            // match.
            bench::ReadIntoModel(
                kName, list, db,
                QStringLiteral("SELECT ID_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO, ID_CAUSALE, "
                               "DESC_CAUSALE, ID_SOCIETA, SOC_RAGIONESOCIALE, SEDE_SOCIETA, FORN_ID, "
                               "FOR_RAGIONESOCIALE, CLI_FAT_ID, CLI_FAT_RAGIONESOCIALE, ID_DEPOSITO, "
                               "VIA_DEPOSITO, SOC_NOME FROM RICERCA_DOCUMENTO_VUOTI WHERE ( ANNO = ? ) "
                               "AND ( ID_SOCIETA = ? ) ORDER BY ANNO DESC, NUMERO DESC"),
                {year, 1});
        } else {
            // The order lines with a reference row before each order's.
            QSqlQuery q(db.Connection());
            // The rows are read once, first to last, and copied into the item model, so the query
            // has no need to cache them.
            q.setForwardOnly(true);
            // D_ID is sorted ahead of the line columns so that the lines of one order stay
            // together. The loop below compares each row only with the one before it, and an order
            // whose lines were scattered would get several reference rows.
            q.prepare(
                "SELECT * FROM ORDINI_DA_CLIENTE WHERE SOC_ID = ? AND CL_FAT_ID = ? AND O_APERTO_CHIUSO = 1 "
                "ORDER BY DEP_ID, DATA_MOVIMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, D_ID, DESCRIZIONE, "
                "ID_ARTICOLO");
            q.addBindValue(1);
            q.addBindValue(qlonglong(kMeasuredCustomer));
            if (!q.exec())
                bench::Fail(kName, QStringLiteral("residue"));
            auto* residue = new QStandardItemModel(&view);
            model = residue;
            // Set up front because the first row appended is a reference row with a single item.
            residue->setColumnCount(6);
            // No order has this ID, as fill numbers them from 1, so the first line always opens
            // with a reference row.
            qlonglong previous = -1;
            while (q.next()) {
                const qlonglong order = q.value("D_ID").toLongLong();
                // With 50 orders of 20 lines this adds 50 reference rows to 1,000 lines, 1,050
                // rows in all.
                if (order != previous) {
                    residue->appendRow({new QStandardItem(
                        QStringLiteral("RIF.%1  %2/%3 DEL %4")
                            .arg(q.value("TIPO_DOCUMENTO").toString(), q.value("SERIE_DOCUMENTO").toString())
                            .arg(q.value("NUMERO_DOCUMENTO").toLongLong())
                            .arg(
                                q.value("DATA_DOCUMENTO").toDate().toString(QStringLiteral("dd/MM/yyyy"))))});
                    previous = order;
                }
                residue->appendRow({new QStandardItem(q.value("ID_ARTICOLO").toString()),
                                    new QStandardItem(q.value("DESCRIZIONE").toString()),
                                    new QStandardItem(q.value("QUANTITA_DA_EVADERE").toString()),
                                    new QStandardItem(q.value("PREZZO").toString()),
                                    new QStandardItem(q.value("SCONTO_1").toString()),
                                    new QStandardItem(q.value("ALIQUOTA_IVA").toString())});
            }
        }
        // The model is attached when it is complete, so the view does not have to follow each
        // appended row. Filling it still counts in the time.
        view.setModel(model);
        view.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    }
    // The time was taken inside the branch, so destroying the window or view is not part of it.
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

// Movement M derives everything from its counter. M = 45 gives causal 45 mod 20 + 1 = 6, the
// current year because 45 / 20 = 2 is even, the date 45 days after 1 January, number 45 / 40 + 1 =
// 2 and customer 1045. Blocks of 20 alternate between this year and the last, so number, year and
// causal together never repeat. Causals, containers and customers go in before the movements and
// orders that name them.
void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int year = QDate::currentDate().year();
    for (const char* s : {
             "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (2, 'Via Magazzino 2', 1)",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_CLIENTE, "
             "F_ORDINE_DA_CLIENTE) "
             "VALUES (900, 'Ordine cliente', 'ORD', 1, 1, 1)",
             "INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA) "
             "VALUES ('CASSA', 'Cassa', '2.5', '2', '22')",
             "INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA) "
             "VALUES ('FUSTO', 'Fusto', '40', '35', '22')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // The block loops inside the server, so the rows cost one statement instead of one round trip
    // each. The IDs 1 to 20 are the ones the movements compute.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_QUANTITA) VALUES "
                               "(:I, 'Causale vuoti ' || :I, 1, -1); I = I + 1; END END")
                    .arg(kCausals));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                               "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES "
                               "(%2 + :I, 'Cliente ' || :I, 1); I = I + 1; END END")
                    .arg(kCustomers)
                    .arg(kMeasuredCustomer));
    // Movements: each causal numbers its own per year; the lines through the identity.
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE M INTEGER = 0; DECLARE C INTEGER; DECLARE Y INTEGER; DECLARE DT DATE; "
            "BEGIN WHILE (M < %1) DO BEGIN C = MOD(:M, %2) + 1; Y = %3 - MOD(:M / %2, 2); "
            "DT = DATEADD(MOD(:M, 360) DAY TO CAST(:Y || '-01-01' AS DATE)); "
            "INSERT INTO DOCUMENTO_VUOTO (ID, DATA_MOVIMENTO, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_CLIENTE, "
            "ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO) VALUES (:M + 1, :DT, :M / (%2 * 2) + 1, :Y, :C, "
            "%4 + MOD(:M, %5), 1, 1, 2); "
            "INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES "
            "('CASSA', :M + 1, '2.5', 3); "
            "INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES "
            "('FUSTO', :M + 1, '40', 1); "
            "INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES "
            "('CASSA', :M + 1, '2', 6); "
            "M = M + 1; END END")
            .arg(kMovements)
            .arg(kCausals)
            .arg(year)
            .arg(kMeasuredCustomer)
            .arg(kCustomers));
    // Orders: the measured customer's 50 open ones of 20 lines, then the other customers'.
    QStringList triggers;
    {
        // Kept in a block of its own so that the query is gone before the triggers it lists are
        // altered.
        QSqlQuery q(db.Connection());
        // Takes only user triggers that are active now, so that the loop at the end does not
        // switch on one that was already inactive. A null flag counts as 0, and TRIM removes the
        // padding of the system table's names.
        q.exec("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN ('DOCUMENTO', "
               "'VOCI_DOCUMENTO') AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) "
               "= 0");
        while (q.next())
            triggers << q.value(0).toString();
    }
    // With the triggers off, the 41,000 order lines go in exactly as written, with their IDs and
    // the quantities 10 = 4 to deliver + 6 delivered set by the block.
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    // Orders 0 to 49 go to customer 1000. The others take 1001 + D mod 399, so D = 450 gives 1052
    // and none can reach the measured customer. N is not reset between orders, which keeps the
    // line IDs unique.
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE L INTEGER; DECLARE N INTEGER = 0; DECLARE CL "
            "INTEGER; "
            "DECLARE DT DATE; BEGIN WHILE (D < %1 + %2) DO BEGIN "
            "IF (D < %1) THEN CL = %3; ELSE CL = %3 + 1 + MOD(:D, %4 - 1); "
            "DT = DATEADD(-MOD(:D, 300) DAY TO CURRENT_DATE); "
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ANNO, NUMERO, "
            "SERIE, "
            "DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID) VALUES (:D + 1, 900, 1, 1, 1, EXTRACT(YEAR FROM "
            ":DT), "
            ":D + 1, 'A', :DT, :DT, :CL); L = 0; WHILE (L < %5) DO BEGIN "
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, TIPO, QUANTITA, "
            "QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, ID_IVA, ALIQUOTA_IVA, UM, SCONTO_1, NRIGA) VALUES "
            "(:N + 1, :D + 1, 'ART' || MOD(:N, 500), 'Articolo ' || MOD(:N, 500), 'A', '10', '4', '6', "
            "'2.5', "
            "'22', '22', 'PZ', '0', :L + 1); L = L + 1; N = N + 1; END D = D + 1; END END")
            .arg(kOrders)
            .arg(kOtherOrders)
            .arg(kMeasuredCustomer)
            .arg(kCustomers)
            .arg(kOrderLines));
    // Switches the same triggers back on, so the children measure against the schema as it was.
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
}

} // namespace bench_containers

int main(int argc, char** argv) {
    using namespace bench_containers;
    // The measure names at the end must be the strings that child compares; a name it does not
    // know would run the bare residue for both sides.
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            // One row of three counts, paired by position with the names. fill itself adds 100,000
            // movements, 300,000 movement lines and 41,000 order lines.
            bench::PrintRow(db,
                            "SELECT (SELECT COUNT(*) FROM DOCUMENTO_VUOTO), (SELECT COUNT(*) FROM "
                            "VOCI_DOCUMENTO_VUOTO), (SELECT COUNT(*) FROM VOCI_DOCUMENTO) FROM RDB$DATABASE",
                            {"movements", "movement_lines", "order_lines"});
        },
        {"list", "residue"});
}
