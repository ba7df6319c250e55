// The site movements' windows against the plain way of doing the same work, on a database made
// from the program's schema with 100,000 movements of company 1 in state 1 and one movement of
// 2,000 lines booked by fortnight, each line with one planned position. Each side runs in a
// child process of its own; the sides alternate, best of five:
//   list_vs_bare    the movements list with its first filters (the user's company, state 1)
//                   from its construction until its rows are painted; bare: the same statement
//                   of MOVIMENTO_IMPIANTO_COMPLETO with the same bound conditions and order, read
//                   a QSqlQueryModel in a QTableView, until
//                   painted. The list paints its first screenful and reads the rest while the
//                   window is in use: listall_vs_bare times it until every row is in.
//   open_vs_load    the movement form on the movement of 2,000 lines until its lines are
//                   painted; bare: the document's DB_Load alone. Both sides start where the
//                   user starts from: the movements list opened on the database with its
//                   first filters, painted with the measured movement among its rows and left
//                   open, as it is when its modify opens the form (the form is its child).
//   save_vs_store   OK on that form until it closes; bare: the loaded document's store alone.
//   verify_vs_bare  the verification of the planning of its 2,000 lines; bare: one grouped
//                   count of the planned positions of the movement's lines.
// Each child starts as the program does before a user can open these windows: the user signs
// in (the login's reads of the user, the collaborator with its company, the billing site and
// the workstation), the settings are read whole and the main window's toolbar takes its print
// picture from the icon table, as the shell's start does.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "data/advertising/CDomainDocumentoMovimentoImpianto.h"
#include "advertising/movements/CDlgListaMovimentoImpianto.h"
#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/movements/PianificazioneMovimento.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace bench_site_movements {

const char* const kName = "bench_site_movements";
constexpr int kMovements = 100000;
constexpr int kLines = 2000;
// The movement of the lines: the last one.
constexpr long kMeasured = kMovements;

long LinesOf(CDatabase& db) {
    QSqlQuery q(db.Connection());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID_MOVIMENTO_IMPIANTO = %1")
               .arg(kMeasured));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The user opens the form from the movements list: both sides of the form's opening start with
// the list opened on the database, painted with the measured movement among its rows and left
// open, so that the process's first windows, fonts, paint and reads are not counted as the form's.
std::unique_ptr<CDlgListaMovimentoImpianto> OpenList(CDatabase& db) {
    auto list = std::make_unique<CDlgListaMovimentoImpianto>(nullptr, &db);
    list->SetOperation(eOperationList);
    list->resize(1000, 700);
    PaintWatch watch(list->List().viewport(), kName);
    list->show();
    watch.Wait();
    // The measured movement is the newest: the first row, which the user selects.
    CDorvoListCtrl& rows = list->List();
    if (rows.GetItemCount() == 0 || rows.GetItemData(0, CDlgListaMovimentoImpianto::COL_NUMERO) != kMeasured)
        bench::Fail(kName, QStringLiteral("the measured movement is not the list's first row"));
    rows.SelectItem(0, true);
    QApplication::processEvents();
    return list;
}

// The print picture of the main window's toolbar.
constexpr UINT kIconStampa = 11372;

// The program's start up to its main window, on the database: the login checks the user and
// reads what it needs of the collaborator, its company and the workstation; the settings are
// read whole (the application's configuration); the main window's toolbar reads its print
// picture from the icon table (the first picture read loads the image formats).
void StartAsTheProgram(CDatabase& db) {
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    if (!application->GetUser()->CheckAuthentication(&db, QStringLiteral("rossi"), QStringLiteral("Rossi.1")))
        bench::Fail(kName, QStringLiteral("the user did not sign in"));
    if (!application->GetConfig()->Initialize(&db))
        bench::Fail(kName, QStringLiteral("the settings were not read"));
    if (CIconTable::GetIcon(kIconStampa).isNull())
        bench::Fail(kName, QStringLiteral("no print picture"));
    bench::SignInCompanyUser(db);
}

int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    StartAsTheProgram(db);
    QApplication::processEvents();
    double seconds = 0;
    long rows = 0;
    QElapsedTimer t;
    const bool window = side == "window";
    if ((measure == "list" || measure == "listall") && window) {
        t.start();
        CDlgListaMovimentoImpianto list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.resize(1000, 700);
        PaintWatch watch(list.List().viewport(), kName);
        list.show();
        watch.Wait();
        if (measure == "listall")
            list.List().EnsureAllRows();
        seconds = t.nsecsElapsed() / 1e9;
        list.List().EnsureAllRows();
        rows = list.List().GetItemCount();
    } else if (measure == "list" || measure == "listall") {
        t.start();
        QTableView view;
        view.resize(1000, 700);
        PaintWatch watch(view.viewport(), kName);
        auto* model = new QSqlQueryModel(&view);
        bench::ReadIntoModel(
            kName, model, db,
            QStringLiteral("SELECT ID, NUMERO, DATA, SOGG_PRENOTANTE_ID, "
                           "SOGG_PRENOTANTE_RAGIONE_SOCIALE, SOGG_FATTURA_ID, "
                           "SOGG_FATTURA_RAGIONE_SOCIALE, SOGG_COMMERCIALE, STATO_MOVIMENTO_ID, "
                           "STATO_MOVIMENTO_DESCRIZIONE, SOCIETA_ID, "
                           "CAUSALE_MOVIMENTO_IMPIANTO_ID FROM MOVIMENTO_IMPIANTO_COMPLETO "
                           "WHERE (SOCIETA_ID = ?) AND (STATO_MOVIMENTO_ID = ?) ORDER BY DATA DESC"),
            {1, 1});
        view.setModel(model);
        view.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    } else if ((measure == "open" || measure == "save") && window) {
        std::unique_ptr<CDlgListaMovimentoImpianto> list;
        if (measure == "open") {
            list = OpenList(db);
            t.start();
        }
        CDlgMovimentoImpianto form(list.get(), &db);
        form.SetOperation(eOperationModify);
        form.Documento().Set_ID(kMeasured);
        PaintWatch watch(form.Voci().viewport(), kName);
        form.show();
        watch.Wait();
        if (measure == "save") {
            t.start();
            auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(&form, IDOK));
            ok->click();
            if (form.isVisible())
                bench::Fail(kName, QStringLiteral("the form did not store the movement"));
        }
        seconds = t.nsecsElapsed() / 1e9;
        rows = LinesOf(db);
    } else if (measure == "open" || measure == "save") {
        CDomainDocumentoMovimentoImpianto doc(&db);
        doc.Set_ID(kMeasured);
        std::unique_ptr<CDlgListaMovimentoImpianto> list;
        if (measure == "open") {
            list = OpenList(db);
            t.start();
        }
        if (!doc.DB_Load())
            bench::Fail(kName, QStringLiteral("the movement was not loaded"));
        if (measure == "save") {
            t.start();
            if (!doc.DB_Edit())
                bench::Fail(kName, QStringLiteral("the movement was not stored"));
        }
        seconds = t.nsecsElapsed() / 1e9;
        rows = LinesOf(db);
    } else if (measure == "verify" && window) {
        t.start();
        const QString found = PianificazioneMovimento::Incongruenze(&db, kMeasured);
        seconds = t.nsecsElapsed() / 1e9;
        if (!found.isEmpty())
            bench::Fail(kName, QStringLiteral("the planning was found wrong"));
        rows = LinesOf(db);
    } else {
        t.start();
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT P.ID_VOCE_MOVIMENTO_IMPIANTO, COUNT(*) FROM PIANIFICAZIONE_IMPIANTO P "
                                 "JOIN VOCE_MOVIMENTO_IMPIANTO V ON V.ID = P.ID_VOCE_MOVIMENTO_IMPIANTO "
                                 "WHERE V.ID_MOVIMENTO_IMPIANTO = ? GROUP BY P.ID_VOCE_MOVIMENTO_IMPIANTO"));
        q.addBindValue(qlonglong(kMeasured));
        if (!q.exec())
            bench::Fail(kName, QStringLiteral("grouped count"));
        long planned = 0;
        while (q.next()) {
            planned += q.value(1).toLongLong();
            ++rows;
        }
        seconds = t.nsecsElapsed() / 1e9;
        if (planned != kLines)
            bench::Fail(kName, QStringLiteral("planned positions"));
    }
    std::printf("%.6f %ld\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (const char* s : {
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'BIANCHI SRL', 1)",
             "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
             "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
             "VALUES (1, 'PRENOTAZIONE', 'pren.xml', 1, 1, 1, 1, 1)",
             "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6X3', 1)",
             "INSERT INTO IMPIANTO (ID, CIMASA) VALUES (1, 'A1')",
             "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // The user who signs in: a collaborator of company 1.
    db.ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                  "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                  {CPasswordHash::Make("Rossi.1", 1000)});
    // Movements over four years, numbered within each; the last one carries the lines.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE M INTEGER = 0; DECLARE Y INTEGER; BEGIN WHILE (M < %1) "
                               "DO BEGIN Y = 2023 + MOD(:M, 4); "
                               "INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA, ID_SOGGETTO_PRENOTANTE, "
                               "ID_SOGGETTO_FATTURA, SOGGETTO_COMMERCIALE, ID_STATO_MOVIMENTO, ID_SOCIETA, "
                               "ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (:M + 1, :M / 4 + 1, "
                               "DATEADD(MOD(:M, 360) * 1440 + MOD(:M, 997) MINUTE TO CAST(:Y || '-01-01' AS "
                               "TIMESTAMP)), 6 + 2 * MOD(:M, 2), 8, 'CLIENTE ' || MOD(:M, 500), 1, 1, 1); "
                               "M = M + 1; END END")
                    .arg(kMovements));
    // The movement of the lines is the newest: the first row of the list.
    bench::Exec(kName, db,
                QStringLiteral("UPDATE MOVIMENTO_IMPIANTO SET DATA = TIMESTAMP '2026-12-31 18:00:00' WHERE ID = %1")
                    .arg(kMeasured));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE L INTEGER = 0; BEGIN WHILE (L < %1) DO BEGIN "
                               "INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, "
                               "ID_MEZZO_PUBBLICITARIO, QUANTITA, QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, "
                               "DATA_QUATTORDICINA, NOTE1) VALUES (:L + 1, %2, 4, 3, 2, 1, '12.50', "
                               "DATE '2026-06-08', 'riga ' || :L); "
                               "INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
                               "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (:L + 1, 1, "
                               "DATEADD(:L * 14 DAY TO DATE '2026-06-08'), :L + 1, 1); L = L + 1; END END")
                    .arg(kLines)
                    .arg(kMeasured));
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_VOCE_MOVIMENTO_IMPIANTO_ID RESTART WITH %1").arg(kLines));
    bench::Exec(kName, db,
                QStringLiteral("ALTER SEQUENCE GEN_MOVIMENTO_IMPIANTO_ID RESTART WITH %1").arg(kMovements));
}

} // namespace bench_site_movements

int main(int argc, char** argv) {
    using namespace bench_site_movements;
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            bench::PrintRow(db,
                            "SELECT (SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO), (SELECT COUNT(*) FROM "
                            "VOCE_MOVIMENTO_IMPIANTO), (SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO) FROM RDB$DATABASE",
                            {"movements", "lines", "planned"});
        },
        {"list", "listall", "open", "save", "verify"},
        {"list_vs_bare", "listall_vs_bare", "open_vs_load", "save_vs_store", "verify_vs_bare"});
}
