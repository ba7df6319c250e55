// The payment-schedule windows against bare Qt on the same database: 20,000 schedules of five
// instalments each (100,000 instalments), company 1, half receivable and half payable.
//   instalment_list_vs_bare  CDlgListaScadenze loaded until painted vs the same SELECT through a
//                            forward-only QSqlQuery into a QStandardItemModel, painted
//   select_all_vs_sum        select all in that list with its total shown vs a bare Decimal sum
//                            of the same amounts
//   dialog_500_vs_load       a 500-instalment schedule opened in CDlgScadenzario until painted
//                            vs CDomainScadenzario::DB_Load alone
// Best of five each; prints "name: value" lines, the ratios last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgListaScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"

#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_schedules";
constexpr int kSchedules = 20000;
constexpr int kPerSchedule = 5;
constexpr int kBig = 500;
constexpr int kRounds = 5;

void Fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    bench::Exec(kName, db, QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (1, 'Rossi', 1)"));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
                               "WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                               "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (:I, 'Scadenzario ' || :I, "
                               "DATEADD(DAY, MOD(:I, 700), TIMESTAMP '2025-01-01 00:00:00'), 1, '100', '22', "
                               "IIF(MOD(:I, 2) = 0, 1, -1), 0, 1, %2); K = 1; "
                               "WHILE (K <= %2) DO BEGIN "
                               "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                               "F_EVASA, NUMERO) VALUES ((:I - 1) * %2 + :K, :I, TIMESTAMP '2025-01-01 00:00:00', "
                               "DATEADD(DAY, MOD(:I * 7 + :K * 30, 900), TIMESTAMP '2025-01-01 00:00:00'), "
                               "CAST(CAST(MOD(:I * 13 + :K, 997) * 0.37 + 1 AS NUMERIC(18,2)) AS VARCHAR(30)), 0, :K); "
                               "K = K + 1; END I = I + 1; END END")
                    .arg(kSchedules)
                    .arg(kPerSchedule));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN "
                               "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, "
                               "F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (%1, 'Grande', TIMESTAMP "
                               "'2025-01-01 00:00:00', '500', '0', 1, 0, 1, %2); "
                               "WHILE (K <= %2) DO BEGIN INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, "
                               "DATA_SCADENZA, IMPORTO, F_EVASA, NUMERO) VALUES (1000000 + :K, %1, TIMESTAMP "
                               "'2025-01-01 00:00:00', DATEADD(DAY, :K, TIMESTAMP '2025-01-01 00:00:00'), '1', 0, :K); "
                               "K = K + 1; END END")
                    .arg(kSchedules + 1)
                    .arg(kBig));
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_SCADENZARIO_ID RESTART WITH 30000"));
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_SCADENZA_ID RESTART WITH 2000000"));
}

const char* kBareSql =
    "SELECT SCA_DATA_SCADENZA, SCAD_DESCRIZIONE, SCA_IMPORTO, SCAD_RAGIONE_SOCIALE, SCA_TIPO_PAGAMENTO, "
    "SCA_DATA_REGISTRAZIONE, SCAD_DATA_MOVIMENTO, SCAD_F_ATTIVO FROM SCADENZA_COMPLETA WHERE ( SCAD_ID_SOCIETA = ? ) "
    "ORDER BY SCA_DATA_SCADENZA";

void best(double& slot, double t) {
    slot = slot < 0 ? t : std::min(slot, t);
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, Fill);
    bench::SignInCompanyUser(db);
    std::fprintf(stderr, "%s: filled\n", kName);

    double tList = -1, tBare = -1, tSelect = -1, tSum = -1, tDialog = -1, tLoad = -1;
    int rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        {
            CDlgListaScadenze list(nullptr, &db);
            list.SetIdSocieta(1);
            list.SetOperation(eOperationList);
            list.resize(1200, 900);
            list.show();
            QApplication::processEvents();
            best(tList, bench::Seconds([&] {
                     list.OnEventLoad();
                     PaintWatch::Repaint(list.List().viewport(), kName);
                 }));
            rows = list.List().GetItemCount();
            if (rows != kSchedules * kPerSchedule + kBig)
                bench::Fail(kName, QStringLiteral("the list holds %1 rows").arg(rows));
            best(tSelect, bench::Seconds([&] {
                     list.List().SelectAllItems();
                     QApplication::processEvents();
                 }));
            if (!(list.GetTotaleSelezionato() == list.GetTotale()))
                bench::Fail(kName, QStringLiteral("the selected total is not the list's"));
        }
        {
            QTableView view;
            view.resize(1200, 900);
            view.show();
            QApplication::processEvents();
            QStandardItemModel* model = nullptr;
            best(tBare, bench::Seconds([&] {
                     model = new QStandardItemModel(&view);
                     bench::ReadIntoModel(kName, model, db, QString::fromLatin1(kBareSql), {qlonglong(1)});
                     view.setModel(model);
                     PaintWatch::Repaint(view.viewport(), kName);
                 }));
            if (model->rowCount() != rows)
                bench::Fail(kName, QStringLiteral("the bare side read %1 rows").arg(model->rowCount()));
            QList<QString> importi;
            for (int r = 0; r < model->rowCount(); ++r)
                importi << model->item(r, 2)->text();
            best(tSum, bench::Seconds([&] {
                     Decimal totale(0);
                     for (const QString& i : importi)
                         totale += Decimal(i, 127);
                     if (totale.IsZero())
                         bench::Fail(kName, QStringLiteral("no sum"));
                 }));
        }
        best(tLoad, bench::Seconds([&] {
                 CDomainScadenzario s(&db);
                 s.Set_ID(kSchedules + 1);
                 if (!s.DB_Load() || s.SCADENZE_GetSize() != kBig)
                     bench::Fail(kName, QStringLiteral("the big schedule did not load"));
             }));
        best(tDialog, bench::Seconds([&] {
                 CDomainScadenzario s(&db);
                 s.Set_ID(kSchedules + 1);
                 s.DB_Load();
                 CDlgScadenzario dlg(nullptr, &db, s);
                 dlg.SetOperation(eOperationModify);
                 dlg.resize(1000, 800);
                 dlg.show();
                 PaintWatch::Repaint(dlg.Scadenze()->m_list->viewport(), kName);
                 if (dlg.Scadenze()->m_list->GetItemCount() != kBig)
                     bench::Fail(kName, QStringLiteral("the dialog shows the wrong rows"));
             }));
        std::fprintf(stderr, "%s: round %d\n", kName, round);
    }
    db.Close();
    std::printf("instalments: %d\n", rows);
    std::printf("list_ms: %.1f\n", tList * 1000);
    std::printf("bare_ms: %.1f\n", tBare * 1000);
    std::printf("select_all_ms: %.1f\n", tSelect * 1000);
    std::printf("sum_ms: %.1f\n", tSum * 1000);
    std::printf("dialog_ms: %.1f\n", tDialog * 1000);
    std::printf("load_ms: %.1f\n", tLoad * 1000);
    std::printf("instalment_list_vs_bare: %.2f\n", tList / tBare);
    std::printf("select_all_vs_sum: %.2f\n", tSelect / tSum);
    std::printf("dialog_500_vs_load: %.2f\n", tDialog / tLoad);
    return 0;
}
