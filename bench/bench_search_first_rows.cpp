// Search views against a QSqlQueryModel on the same SELECT shown in a QTableView, on a database
// made from the program's schema and written by plain SQL, for company 1: 100,000 open due dates
// up to today (of 100,000 schedules, also listed by the schedule search), 100,000 payments,
// 100,000 fuel movements and 100,000 cash-journal entries of this year, 100,000 registrations of
// four lines each, 100,000 campaigns, contracts, returnable-container movements, documents (of a
// causal of the sales module) and order tickets of this year, and 100,000 dispenser journals of
// the last 60 days.
// Each search is taken twice: as a first search (no sort kept) and as a search that keeps a sort
// the user chose after a first search (a date column ascending, fuel movements and documents by
// number). The fuel movements are also taken as "fuel_saved": the view opened as the program's
// main window opens it (a tab that fills the area), a first search, the view closed (which saves
// the sort its list shows: the number, descending), opened again and searched.
// Three figures a search:
//   <measure>_first  "Ricerca" until the list's first rows are painted; bare: the statement
//                    executed, the model set on the shown table, until painted.
//   <measure>_full   until every row is in (the window's background read ended and its kept
//                    sort applied); bare: the model's fetchMore until no more rows.
//   <measure>_mem    the peak resident memory of the child process (VmHWM), the database and
//                    the program's settings opened the same way on both sides.
// The bare statement is the SELECT the view's recordset sends (taken from the recordset class
// itself, the columns the view does not read as NULL as the view has them), with the view's
// filter, values and ORDER BY (the kept sort's key in front where the view gives one to the
// statement, alone where it is the row's key; where it gives none, the list sorts once the last
// row is in, and the bare side still gets its rows in order from the engine).
// Limits: first ≤ 1,5, full ≤ 1,3 and memory ≤ 1,3 times the bare side. Each side runs in a
// child process of its own, with registry files of its own (no layout saved by an earlier
// child); the sides alternate round by round, best of three. Both sides must list the same
// number of rows, and every exec() of the bare side is checked.
// The tables a measured view lists are filled (100,000 rows each, a few seconds to a minute on a
// busy machine), the others left empty.
// Arguments: none (every measure: some twenty minutes on a busy machine, the searches of 100,000 rows
// taken 135 times), or the measures to take (e.g. cash_first cash_sorted fuel_saved). Prints
// "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "SearchViewBench.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include "accounting/CArticoloPDCompletoSet.h"
#include "accounting/registrations/CRicercaArticoloPartitaDoppiaView.h"
#include "advertising/CCampagnaSoggettoSet.h"
#include "advertising/campaigns/CRicercaCampagnaView.h"
#include "contracts/CCONTRATTO_COMPLETO.h"
#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CViewRicercaContratto.h"
#include "fuel/CGiornaleErogatoriCompletoSet.h"
#include "fuel/CRicercaMovimentoCarburanteSet.h"
#include "fuel/search/CRicercaGiornaleErogatoriView.h"
#include "fuel/search/CViewRicercaMovimentoCarburante.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/CRicercaComandaSet.h"
#include "restaurant/tickets/CRicercaComandaView.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/CRicercaDocumentoVuotiSet.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include "warehouse/CVoceGiornaleCassaCompletaSet.h"
#include "warehouse/combos/CausaleModulo.h"
#include "warehouse/containers/CRicercaVuotiView.h"
#include "warehouse/payments/cashjournal/CRicercaGiornaleCassaView.h"
#include "warehouse/payments/search/CRicercaEffettiView.h"
#include "warehouse/payments/search/CRicercaScadenzariView.h"
#include "warehouse/payments/search/CRicercaScadenzeView.h"
#include "warehouse/search/CViewRicercaDocumento.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

namespace bench_search_first_rows {

const char* const kName = "bench_search_first_rows";
constexpr int kRows = 100000;

QDate today() {
    return QDate::currentDate();
}
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// One search: its view, the sort the user keeps (column, direction), and the statement the view
// runs with its values, `key` the ORDER BY key in front when the sort is kept; `module` the
// program's module the view is opened for (none when negative).
struct Search {
    const CRuntimeClass* view;
    int column;
    int direction;
    QString select;
    QString key;
    QString order;
    QVariantList values;
    long module = -1;
    // The ORDER BY key in front that the sort a first search leaves on the list gives, once
    // closing the view has saved it: `column` descending (empty: a view not measured so).
    QString savedKey = {};
    // The key tells the rows apart (the row's own key): the statement sorts by it alone.
    bool keyAlone = false;
};

// The SELECT the recordset class TSet sends, with `where`, reading the columns `read` as the
// view does (the others as NULL; every column when empty).
template <class TSet> QString selectOf(CDatabase& db, const QString& where, const QStringList& read = {}) {
    QString sql;
    try {
        TSet rs(&db);
        rs.SetReadColumns(read);
        rs.m_strFilter = QStringLiteral("1 = 0");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        sql = rs.GetSQL();
        rs.Close();
    } catch (const CDBException& e) {
        bench::Fail(kName, e.what());
    }
    const qsizetype at = sql.lastIndexOf(QStringLiteral(" WHERE 1 = 0"));
    if (at < 0)
        bench::Fail(kName, QStringLiteral("no filter in ") + sql);
    return sql.left(at) + QStringLiteral(" WHERE ") + where;
}

Search searchOf(const QString& view, CDatabase& db) {
    const QDateTime tomorrow = midnight(today().addDays(1));
    const QDateTime newYear = midnight(QDate(today().year(), 1, 1));
    const qlonglong year = today().year();
    if (view == "due_dates")
        return {
            RUNTIME_CLASS(CRicercaScadenzeView),
            CRicercaScadenzeView::eColDataScad,
            1,
            QStringLiteral("SELECT SCA_ID, SCA_DATA_REGISTRAZIONE, SCA_DATA_SCADENZA, SCA_DATA_PAGAMENTO, "
                           "SCAD_RAGIONE_SOCIALE, SCA_IMPORTO, SCAD_F_ATTIVO, SCA_F_EVASA, SCAD_DESCRIZIONE, "
                           "SCA_TIPO_PAGAMENTO FROM SCADENZA_COMPLETA WHERE (SCAD_ID_SOCIETA = ?) AND "
                           "(SCA_DATA_SCADENZA < ?) AND (SCA_F_EVASA = ?)"),
            QStringLiteral("CAST(SCA_DATA_SCADENZA AS DATE) ASC NULLS FIRST"),
            QStringLiteral("SCA_DATA_SCADENZA, SCA_ID"),
            {qlonglong(1), tomorrow, qlonglong(0)}};
    if (view == "bills")
        return {RUNTIME_CLASS(CRicercaEffettiView),
                CRicercaEffettiView::eColDataPag,
                1,
                selectOf<CEffettoCompletoSet>(
                    db, QStringLiteral("( ID_SOCIETA = ? ) AND ( DATA_EFFETTO < ? )"),
                    {"ID", "IMPORTO", "DATA_REGISTRAZIONE", "DATA_EFFETTO", "F_ATTIVO", "NUM_SCADENZE",
                     "ID_TIPO_EFFETTO", "TIPO_EFFETTO", "DESCRIZIONE_CONTO", "SOGGETTO", "NOTE"}),
                QStringLiteral("CAST(DATA_EFFETTO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA_EFFETTO DESC, ID DESC"),
                {qlonglong(1), tomorrow}};
    if (view == "cash")
        return {RUNTIME_CLASS(CRicercaGiornaleCassaView),
                CRicercaGiornaleCassaView::eColData,
                1,
                selectOf<CVoceGiornaleCassaCompletaSet>(
                    db, QStringLiteral("( SOC_ID = ? ) AND ( DATA >= ? ) AND ( DATA < ? )"),
                    {"ID", "DATA", "DESCRIZIONE", "IMPORTO", "F_ATTIVO", "SOC_NOME", "CONTO_DESCRIZIONE",
                     "TIPO_PAG_DESCRIZIONE", "SOGG_RAGIONE_SOCIALE", "COLL_NOME", "COLL_COGNOME"}),
                QStringLiteral("CAST(DATA AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA DESC, ID DESC"),
                {qlonglong(1), newYear, tomorrow}};
    if (view == "schedules")
        return {RUNTIME_CLASS(CRicercaScadenzariView),
                CRicercaScadenzariView::eColData,
                1,
                selectOf<CScadenzarioCompletoSet>(
                    db, QStringLiteral("( SOC_ID = ? ) AND ( DATA_MOVIMENTO < ? ) AND ( CHIUSO = ? )"),
                    {"ID", "DESCRIZIONE", "DATA_MOVIMENTO", "SOGGETTO", "IMPORTO_IMPONIBILE", "IMPORTO_IVA",
                     "IMPORTO_TOTALE", "PERC_SCADENZE_INEVASE", "NUM_SCADENZE", "IMPORTO_RESIDUO", "CHIUSO",
                     "F_ATTIVO"}),
                QStringLiteral("CAST(DATA_MOVIMENTO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA_MOVIMENTO DESC, ID DESC"),
                {qlonglong(1), tomorrow, qlonglong(0)}};
    if (view == "registrations")
        return {RUNTIME_CLASS(CRicercaArticoloPartitaDoppiaView),
                CRicercaArticoloPartitaDoppiaView::eColData,
                1,
                selectOf<CArticoloPDCompletoSet>(
                    db, QStringLiteral("( SOCIETA_ID = ? ) AND ( ID_PIANO_DEI_CONTI = ? ) AND ( DATA < ? )"),
                    {"ID", "NUMERO", "DATA", "CAUSALE_CONTABILITA_DESCRIZIONE", "DESCRIZIONE", "IMPORTO",
                     "IMPORTO_DARE", "IMPORTO_AVERE", "QUADRATURA"}),
                QStringLiteral("CAST(DATA AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA DESC, ID DESC"),
                {qlonglong(1), qlonglong(1), tomorrow}};
    if (view == "campaigns")
        return {RUNTIME_CLASS(CRicercaCampagnaView),
                CRicercaCampagnaView::eColDataInizio,
                1,
                selectOf<CCampagnaSoggettoSet>(db, QStringLiteral("1 = 1")),
                QStringLiteral("CAST(DATA_INIZIO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA_INIZIO DESC, DESC_SOGGETTO ASC, DESCRIZIONE ASC"),
                {}};
    if (view == "contracts")
        return {RUNTIME_CLASS(CViewRicercaContratto),
                CViewRicercaContratto::eColData,
                1,
                selectOf<CCONTRATTO_COMPLETO>(db, QStringLiteral("( ID_SOCIETA = ? ) AND ( ANNO = ? )"),
                                              {"ID", "ID_SOCIETA", "SOCIETA_NOME", "SERIE", "NUMERO",
                                               "DATA_INIZIO", "TIPO_DESCRIZIONE", "STATO_DESCRIZIONE",
                                               "IMPORTO", "AZIENDA_RAGIONESOCIALE"}),
                QStringLiteral("CAST(DATA_INIZIO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_INIZIO DESC"),
                {qlonglong(1), year}};
    if (view == "containers")
        return {RUNTIME_CLASS(CRicercaVuotiView),
                CRicercaVuotiView::eColData,
                1,
                selectOf<CRicercaDocumentoVuotiSet>(db, QStringLiteral("( ANNO = ? )"),
                                                    {"ID_DOCUMENTO", "SOC_NOME", "NUMERO", "DESC_CAUSALE",
                                                     "DATA_MOVIMENTO", "CLI_FAT_RAGIONESOCIALE",
                                                     "FOR_RAGIONESOCIALE", "VIA_DEPOSITO", "SEDE_SOCIETA"}),
                QStringLiteral("CAST(DATA_MOVIMENTO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("ANNO DESC, NUMERO DESC"),
                {year}};
    if (view == "documents")
        return {RUNTIME_CLASS(CViewRicercaDocumento),
                CViewRicercaDocumento::eColDataDoc,
                1,
                selectOf<CRicercaDocumentoSet>(
                    db, QStringLiteral("( ") + CausaleModuloCondition(QStringLiteral("RICERCA_DOCUMENTO.ID_CAUSALE")) +
                            QStringLiteral(" ) AND ( ID_SOCIETA = ? ) AND ( F_VISUALIZZA = 1 ) AND ( ANNO = ? )"),
                    CViewRicercaDocumento::ColonneLette()),
                QStringLiteral("CAST(DATA_DOCUMENTO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_DOCUMENTO DESC"),
                {qlonglong(4), qlonglong(1), year},
                4};
    if (view == "journals")
        return {RUNTIME_CLASS(CRicercaGiornaleErogatoriView),
                CRicercaGiornaleErogatoriView::eColData,
                1,
                selectOf<CGiornaleErogatoriCompletoSet>(
                    db, QStringLiteral("( SOC_ID = ? ) AND ( DATA >= ? ) AND ( DATA < ? )"),
                    {"ID", "DATA", "ORA", "SOC_NOME", "DEP_VIA", "DEP_CAP", "DEP_NOMEZONAPOSTALE",
                     "DEP_SIGLAPROVINCIA"}),
                QStringLiteral("DATA ASC NULLS FIRST, ORA ASC NULLS FIRST"),
                QStringLiteral("DATA DESC, ORA DESC, ID DESC"),
                {qlonglong(1), midnight(today().addDays(-60)), tomorrow}};
    if (view == "tickets")
        return {RUNTIME_CLASS(CRicercaComandaView),
                CRicercaComandaView::eColData,
                1,
                selectOf<CRicercaComandaSet>(
                    db, QStringLiteral("( SOC_ID = ? ) AND ( DATA_INIZIO >= ? ) AND ( DATA_INIZIO < ? )"),
                    {"ID", "DATA_INIZIO", "NUMERO_COPERTI", "STATO_COMANDA_ID", "STATO_COMANDA_DESCRIZIONE",
                     "ID_PRECONTO", "F_RICEVUTA", "LOCALE_VIA", "SOC_NOME"}),
                QStringLiteral("CAST(DATA_INIZIO AS DATE) ASC NULLS FIRST"),
                QStringLiteral("DATA_INIZIO DESC, ID DESC"),
                {qlonglong(1), newYear, midnight(QDate(today().year() + 1, 1, 1))}};
    return {RUNTIME_CLASS(CViewRicercaMovimentoCarburante),
            CViewRicercaMovimentoCarburante::eColNumero,
            1,
            selectOf<CRicercaMovimentoCarburanteSet>(db, QStringLiteral("( SOC_ID = ? ) AND ( MC_ANNO = ? )"),
                                                     {"MC_ID", "MC_DATA", "SOC_RAGIONE_SOCIALE",
                                                      "CAUS_MC_DESCRIZIONE", "DEP_VIA", "CAUS_MC_F_MODIFICA",
                                                      "CAUS_MC_F_VISUALIZZA", "CAUS_MC_F_ELIMINA"}),
            QStringLiteral("MC_ID ASC NULLS FIRST"),
            QStringLiteral("MC_ANNO DESC, MC_DATA DESC, MC_ORA DESC"),
            {qlonglong(1), qlonglong(today().year())},
            -1,
            QStringLiteral("MC_ID DESC NULLS LAST"),
            true};
}

// The peak resident memory of this process, in kB (VmHWM); the bench fails without it.
long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    bench::Fail(kName, QStringLiteral("no VmHWM"));
}

// Waits (the event loop running) until `done` holds; ends the benchmark after two minutes.
template <typename F> void waitFor(F&& done, const char* what) {
    QElapsedTimer timeout;
    timeout.start();
    while (!done() && timeout.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done())
        bench::Fail(kName, QString::fromLatin1(what));
}

// A child: "<view>_<first|sorted> <window|bare> <path> <folder>"; prints "first full rows
// peak-kB".
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    const QString view = measure.section('_', 0, -2);
    const bool sorted = measure.endsWith("_sorted");
    const bool saved = measure.endsWith("_saved");
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    QTemporaryDir own; // no layout an earlier child saved
    CRegistry::SetFiles(own.filePath("registry-user.ini"), own.filePath("registry-machine.ini"));
    bench::SignInCompanyUser(db);
    const Search s = searchOf(view, db);
    if (saved && s.savedKey.isEmpty())
        bench::Fail(kName, measure + QStringLiteral(": no saved sort measured for this view"));
    double first = 0, full = 0;
    int rows = 0;
    QElapsedTimer t;

    if (side == "window") {
        QMainWindow main;
        auto* area = new QMdiArea;
        // A view kept across a close is opened as the program's main window opens it: a tab
        // that fills the area.
        if (saved)
            area->setViewMode(QMdiArea::TabbedView);
        main.setCentralWidget(area);
        main.resize(1400, 900);
        main.show();
        CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame), s.view);
        CDorvoSearchListFormView* window = nullptr;
        CDorvoListCtrl* list = nullptr;
        auto open = [&] {
            window = bench::OpenSearchView<CDorvoSearchListFormView>(kName, tmpl, area, db, s.module);
            // The bench signs no user in to the program: the registrations' company is chosen as
            // a user chooses it (its chart of this year follows).
            if (auto* registrations = dynamic_cast<CRicercaArticoloPartitaDoppiaView*>(window)) {
                registrations->m_comboSocieta->setCurrentIndex(0); // the only company
                registrations->OnSelchangeSocieta();
            }
            list = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(window, CDorvoSearchListFormView::IDC_LIST));
            if (!list)
                bench::Fail(kName, QStringLiteral("no view"));
            QApplication::processEvents();
        };
        open();
        if (saved) {
            // The profile's first search, then the view closed, which saves the sort its list
            // shows; the view opened again restores it, and its search is the one measured.
            {
                PaintWatch shown(list->viewport(), kName);
                window->OnRefresh();
                shown.Wait();
            }
            waitFor([list] { return !list->IsReading(); }, "the first search's read never ended");
            area->closeAllSubWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            if (!area->subWindowList().isEmpty())
                bench::Fail(kName, QStringLiteral("the view was not closed"));
            open();
            if (list->GetSortedColumn() != s.column || list->GetSortType() != 2)
                bench::Fail(kName, QStringLiteral("not the sort the bare side reads: %1 %2")
                                       .arg(list->GetSortedColumn())
                                       .arg(list->GetSortType()));
        }
        const int savedColumn = list->GetSortedColumn();
        if (sorted) {
            // A first search, then the user's sort, kept by the search measured.
            window->OnRefresh();
            list->EnsureAllRows();
            list->SortColumn(s.column, s.direction, TRUE);
            QApplication::processEvents();
        }
        t.start();
        PaintWatch watch(list->viewport(), kName);
        window->OnRefresh();
        watch.Wait();
        first = t.nsecsElapsed() / 1e9;
        waitFor([list] { return !list->IsReading(); }, "the list's read never ended");
        full = t.nsecsElapsed() / 1e9;
        rows = list->GetItemCount();
        if (list->GetSortedColumn() != (sorted ? s.column : saved ? savedColumn : list->GetSortedColumn()))
            bench::Fail(kName, QStringLiteral("the kept sort was lost"));
        area->closeAllSubWindows();
    } else {
        QTableView table;
        table.resize(1400, 900);
        table.show();
        QApplication::processEvents();
        auto* model = new QSqlQueryModel(&table);
        const QString front = sorted ? s.key : saved ? s.savedKey : QString();
        const QString sql = s.select + QStringLiteral(" ORDER BY ") +
                            (front.isEmpty() ? s.order : s.keyAlone ? front : front + QStringLiteral(", ") + s.order);
        t.start();
        PaintWatch watch(table.viewport(), kName);
        QSqlQuery q(db.Connection());
        if (!q.prepare(sql))
            bench::Fail(kName, sql + ": " + q.lastError().text());
        for (const QVariant& v : s.values)
            q.addBindValue(v);
        if (!q.exec())
            bench::Fail(kName, sql + ": " + q.lastError().text());
        model->setQuery(std::move(q));
        if (model->lastError().isValid())
            bench::Fail(kName, model->lastError().text());
        table.setModel(model);
        watch.Wait();
        first = t.nsecsElapsed() / 1e9;
        while (model->canFetchMore())
            model->fetchMore();
        QApplication::processEvents();
        full = t.nsecsElapsed() / 1e9;
        if (model->lastError().isValid())
            bench::Fail(kName, model->lastError().text());
        rows = model->rowCount();
    }
    std::printf("%.6f %.6f %d %ld\n", first, full, rows, peakMemoryKb());
    return 0;
}

// The views measured by this run: a table only they list is filled for them only.
QStringList g_measured;

void fillTable(CDatabase& db, const QString& table, const QString& body) {
    static const QHash<QString, QStringList> listedBy = {
        {QStringLiteral("SCADENZARIO"), {"due_dates", "schedules"}},
        {QStringLiteral("SCADENZA"), {"due_dates", "schedules"}},
        {QStringLiteral("EFFETTO"), {"bills"}},
        {QStringLiteral("MOVIMENTO_CARBURANTE"), {"fuel"}},
        {QStringLiteral("VOCE_GIORNALE_CASSA"), {"cash"}},
        {QStringLiteral("ARTICOLO_PARTITA_DOPPIA"), {"registrations"}},
        {QStringLiteral("ARTICOLOPD_MASTRO"), {"registrations"}},
        {QStringLiteral("CAMPAGNA"), {"campaigns"}},
        {QStringLiteral("CONTRATTO"), {"contracts"}},
        {QStringLiteral("DOCUMENTO_VUOTO"), {"containers"}},
        {QStringLiteral("DOCUMENTO"), {"documents"}},
        {QStringLiteral("GIORNALE_EROGATORI"), {"journals"}},
        {QStringLiteral("COMANDA"), {"tickets"}},
    };
    const QStringList views = listedBy.value(table);
    if (std::none_of(views.begin(), views.end(), [](const QString& v) { return g_measured.contains(v); }))
        return;
    bench::FillWithTriggersOff(kName, db, table, kRows, body);
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int year = today().year();
    const int days = today().dayOfYear(); // the days of this year up to today
    const QString day = today().toString(Qt::ISODate);
    for (const char* s : {
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente pagamenti')",
             "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)",
             "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (1, 'Cassa', 1, '')",
             "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
             "F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) VALUES (900, 'Carico', 1, 0, 1, 1, 1, 1, "
             "'CARICO')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // A day of this year up to today a row, at a time of its own; the direction alternates.
    const QString when =
        QStringLiteral("DT = DATEADD(MOD(:I * 37, 36000) SECOND TO DATEADD(-MOD(:I, %1) DAY TO "
                       "CAST('%2 06:00:00' AS TIMESTAMP))); ")
            .arg(days)
            .arg(day);
    const QString amount = QStringLiteral("(MOD(:I, 1000) + 1) || '.25'");
    const QString sign = QStringLiteral("IIF(MOD(:I, 2) = 0, 1, -1)");
    fillTable(db, QStringLiteral("SCADENZARIO"),
              when + QStringLiteral("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, "
                                    "IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, "
                                    "NUMERO_SCADENZE) VALUES (:I + 1, 'Scadenzario ' || :I, :DT, 990001, "
                                    "%1, '0', %2, 0, 1, 1);")
                         .arg(amount, sign));
    fillTable(
        db, QStringLiteral("SCADENZA"),
        when + QStringLiteral("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, "
                              "IMPORTO, F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (:I + 1, :I + 1, :DT, "
                              ":DT, %1, 0, 1, 1);")
                   .arg(amount));
    fillTable(db, QStringLiteral("EFFETTO"),
              when +
                  QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, "
                                 "ID_SOGGETTO, ID_TIPO_EFFETTO, ID_CONTO, F_ATTIVO, NOTE, ID_SOCIETA) VALUES "
                                 "(:I + 1, %1, :DT, :DT, 990001, 1, 1, %2, 'Pagamento ' || :I, 1);")
                      .arg(amount, sign));
    fillTable(db, QStringLiteral("MOVIMENTO_CARBURANTE"),
              when +
                  QStringLiteral("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ANNO, "
                                 "ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) VALUES (:I + 1, "
                                 ":DT, :DT, %1, 900, 1, 1);")
                      .arg(year));
    // Cash-journal entries, registrations of four lines on company 1's chart of this year,
    // campaigns of one customer, contracts, container movements, documents of a causal of the
    // sales module (4) and order tickets: all of this year up to today.
    for (const QString& s : {
             QStringLiteral(
                 "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Piano', %1, 1)")
                 .arg(year),
             QStringLiteral("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                            "VALUES (1, 'V', 'Vendite', 1)"),
             QStringLiteral("INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'MANUTENZIONE')"),
             QStringLiteral("INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'ATTIVO')"),
             QStringLiteral("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (2, 'Via Magazzino 2', 1)"),
             QStringLiteral("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_QUANTITA) VALUES "
                            "(1, 'Resa vuoti', 1, -1)"),
             QStringLiteral("UPDATE OR INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, "
                            "F_MODIFICA, F_ELIMINA, F_VALUTAZIONE) VALUES (1, 'CAUSALE 1', 'DOC', 1, 1, 1, 1) "
                            "MATCHING (ID)"),
             QStringLiteral("DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = 1"),
             QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (1, 4)"),
         })
        bench::Exec(kName, db, s);
    fillTable(db, QStringLiteral("VOCE_GIORNALE_CASSA"),
              when + QStringLiteral("INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, "
                                    "ID_TIPO_PAGAMENTO, ID_SOGGETTO, ID_SOCIETA, ID_CONTO, ANNO) VALUES "
                                    "(:I + 1, :DT, 'Voce ' || :I, %1, %2, 1, 990001, 1, 1, %3);")
                         .arg(amount, sign)
                         .arg(year));
    fillTable(db, QStringLiteral("ARTICOLO_PARTITA_DOPPIA"),
              when + QStringLiteral(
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
    fillTable(db, QStringLiteral("CAMPAGNA"),
              when + QStringLiteral("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, "
                                    "INFO1) VALUES (:I + 1, 'Campagna ' || :I, 990001, :DT, DATEADD(30 DAY TO :DT), "
                                    "'Insegna ' || MOD(:I, 100));"));
    fillTable(db, QStringLiteral("CONTRATTO"),
              when + QStringLiteral(
                         "INSERT INTO CONTRATTO (ID, SERIE, NUMERO, DESCRIZIONE, DATA_INIZIO, IMPORTO, ID_SOCIETA, "
                         "ID_AZIENDA, ID_TIPO_CONTRATTO, ID_STATO_CONTRATTO) VALUES (:I + 1, 'A', :I + 1, "
                         "'Contratto ' || :I, CAST(:DT AS DATE), %1, 1, 990001, 1, 1);")
                         .arg(amount));
    fillTable(db, QStringLiteral("DOCUMENTO_VUOTO"),
              when + QStringLiteral("INSERT INTO DOCUMENTO_VUOTO (ID, DATA_MOVIMENTO, NUMERO, ANNO, "
                                    "ID_CAUSALE_VUOTO, ID_CLIENTE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO) "
                                    "VALUES (:I + 1, CAST(:DT AS DATE), :I + 1, %1, 1, 990001, 1, 1, 2);")
                         .arg(year));
    fillTable(db, QStringLiteral("DOCUMENTO"),
              when + QStringLiteral(
                         "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ANNO, "
                         "NUMERO, SERIE, DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE, "
                         "TOTALE, TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, TOTALE_PROVVIGIONE) VALUES (:I + 1, 1, 1, "
                         "1, 1, %1, :I + 1, '', :DT, :DT, 990001, 'Cliente pagamenti', %2, %2, '0', '0');")
                         .arg(year)
                         .arg(amount));
    fillTable(db, QStringLiteral("GIORNALE_EROGATORI"),
              QStringLiteral("DT = DATEADD(MOD(:I * 37, 36000) SECOND TO DATEADD(-MOD(:I, 60) DAY TO "
                             "CAST('%1 06:00:00' AS TIMESTAMP))); "
                             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
                             "VALUES (:I + 1, CAST(:DT AS DATE), :DT, 1, 1);")
                  .arg(day));
    fillTable(db, QStringLiteral("COMANDA"),
              when + QStringLiteral("INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, "
                                    "ID_SOCIETA, ID_LOCALE, F_RICEVUTA) VALUES (:I + 1, :DT, 2, 1, 1, 1, "
                                    "MOD(:I, 2));"));
}

struct Best {
    double first = 1e9, full = 1e9;
    int rows = -1;
    long memory = LONG_MAX; // kB
};

void runBest(const QStringList& args, Best& best) {
    const QList<QByteArray> out = bench::RunChild(kName, args);
    best.first = std::min(best.first, out.value(0).toDouble());
    best.full = std::min(best.full, out.value(1).toDouble());
    best.rows = out.value(2).toInt();
    best.memory = std::min(best.memory, out.value(3).toLong());
}

} // namespace bench_search_first_rows

int main(int argc, char** argv) {
    using namespace bench_search_first_rows;
    bench::GuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));

    QStringList measures = args;
    if (measures.isEmpty())
        for (const char* view : {"due_dates", "bills", "fuel", "cash", "schedules", "registrations", "campaigns",
                                 "contracts", "containers", "documents", "journals", "tickets"})
            measures << QString::fromLatin1(view) + "_first" << QString::fromLatin1(view) + "_sorted";
    if (args.isEmpty())
        measures << QStringLiteral("fuel_saved");
    for (const QString& m : measures)
        g_measured << m.section('_', 0, -2);
    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    std::vector<Best> window(measures.size()), bare(measures.size());
    for (int round = 0; round < 3; ++round)
        for (qsizetype i = 0; i < measures.size(); ++i)
            bench::RunBothSides(round, measures[i], path, dir.path(), window[i], bare[i], runBest);
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QByteArray m = measures[i].toUtf8();
        if (window[i].rows != bare[i].rows || window[i].rows < kRows)
            bench::Fail(kName, QStringLiteral("%1: %2 rows listed, %3 read")
                                   .arg(measures[i])
                                   .arg(window[i].rows)
                                   .arg(bare[i].rows));
        std::printf("%s_rows: %d\n", m.constData(), window[i].rows);
        std::printf("%s_first_window_ms: %.1f\n", m.constData(), window[i].first * 1000);
        std::printf("%s_first_bare_ms: %.1f\n", m.constData(), bare[i].first * 1000);
        std::printf("%s_full_window_ms: %.1f\n", m.constData(), window[i].full * 1000);
        std::printf("%s_full_bare_ms: %.1f\n", m.constData(), bare[i].full * 1000);
        std::printf("%s_mem_window_kb: %ld\n", m.constData(), window[i].memory);
        std::printf("%s_mem_bare_kb: %ld\n", m.constData(), bare[i].memory);
    }
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QByteArray m = measures[i].toUtf8();
        std::printf("%s_first_vs_bare: %.2f\n", m.constData(), window[i].first / bare[i].first);
        std::printf("%s_full_vs_bare: %.2f\n", m.constData(), window[i].full / bare[i].full);
        std::printf("%s_mem_vs_bare: %.2f\n", m.constData(), double(window[i].memory) / double(bare[i].memory));
    }
    return 0;
}
