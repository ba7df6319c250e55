// The restaurant counter screen against bare Qt, on a database made from the program's schema:
// one table whose open ticket holds 10 order documents of 20 lines each (200 articles, each
// once), a cover price and a service percentage. Best of five for each side:
//   bill_load  EmettiContoTavolo on the restaurant screen (the sale cancelled, the ticket
//              found, the orders loaded and merged into the bill, cover and service lines,
//              totals) to the painted list
//   bare       one prepared read of the same 200 lines into a plain QTableWidget, painted
// Then that bill in the split mode, best of three runs of one "Dividi" edit on each article
// row in turn, the edit to the totals shown:
//   split_edit  the in-place edit of the row's "Dividi" cell (checked against "Qta"), the
//               posted update (the service line again, the split totals of the whole bill)
//   bare        the same rows' cells in a plain QTableWidget of the same columns: the cell
//               scrolled into view and set, then a plain loop summing split quantity x price
//               over the rows' texts into a line edit
// Then the ticket of that table in its own dialog, best of five for each side, the sides taken in
// turn in each of the five rounds (so that a slower or faster spell of the machine meets all):
//   ticket_open  the ticket dialog in modify until shown with its four lists (tables, orders,
//                the pre-bill merged from the ten orders, bills) and its totals
//   bare         the same view rows and order lines read by prepared queries into four models
//   ticket_save  OK on the unchanged ticket (its table and order links read, the ticket row and
//                its table's state written in one transaction; links that did not change are
//                not written)
//   bare         the statements that save issues, each prepared in that transaction and checked,
//                run as OK runs: with the ticket dialog just opened on the ticket (untimed)
// Then the pre-bill and the move dialogs of that table, best of five for each, taken in turn:
//   prebill_open  the pre-bill dialog until shown with its merged lines and totals
//   move_open     the move dialog until shown with the ticket's merged lines
//   bare          one prepared read of the ticket's order lines into a plain QTableWidget,
//                 shown and painted, for both
// Prints "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "CounterBenchRows.h"
#include "GuiBench.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CStationKey.h"
#include "platform/LocaleService.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/tickets/CDlgComanda.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "controls/CDorvoListCtrl.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CCounterSound.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {

const char* const kName = "bench_restaurant";
constexpr int kOrdini = 10;
constexpr int kRighe = 20;
const int kRuns = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5;

void setting(CDatabase& db, const char* key, const char* value) {
    bench::Exec(kName, db,
                QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('%1', '%2') "
                               "MATCHING (CHIAVE)")
                    .arg(QLatin1String(key), QLatin1String(value)));
}

void fill(CDatabase& db) {
    bench::CompanyRow(kName, db);
    bench::Exec(kName, db, "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', 1)");
    bench::Articles(kName, db, kOrdini * kRighe);
    const std::pair<const char*, const char*> settings[] = {
        {"precisione/quantita", "3"},
        {"precisione/totali", "2"},
        {"default/banco/precisione/prezzi", "2"},
        {"default/documento/iva", "22"},
        {"default/banco/causale_predefinita", "301"},
        {"default/ristorazione/coperto/tipo", "1"},
        {"default/ristorazione/coperto/descrizione", "COPERTO"},
        {"default/ristorazione/servizio/tipo", "1"},
        {"default/ristorazione/servizio/descrizione", "SERVIZIO"},
    };
    for (const auto& [key, value] : settings)
        setting(db, key, value);
    for (const char* sql :
         {"INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VENDITA_BANCO, "
          "F_NUOVO, F_QUANTITA, F_VALORE) VALUES (301, 'VENDITA BANCO', 'SCONTRINO', 1, 1, 1, -1, -1)",
          "INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 20)",
          "INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala')",
          "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 1, 8, 1)",
          "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, ID_STATO_COMANDA, "
          "ID_SOCIETA) VALUES (1, 6, '2', '10', 1, 1)",
          "INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (1, 1, 1)"})
        bench::Exec(kName, db, QString::fromLatin1(sql));
    bench::CounterStation(kName, db);
    // The orders: document o holds articles 20(o-1)+1 ... 20o, each once.
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE O INTEGER = 1; DECLARE R INTEGER; BEGIN WHILE (O <= %1) DO BEGIN "
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, "
            "DATA_MOVIMENTO) VALUES (:O, 34, 1, 1, 'O', :O, 2026, TIMESTAMP '2026-06-15 00:00:00', "
            "TIMESTAMP '2026-06-15 00:00:00'); "
            "INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (1, :O); "
            "R = 1; WHILE (R <= %2) DO BEGIN "
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, "
            "PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTA_IVA) "
            "SELECT :O * 100 + :R, :O, :R, A.ID, A.DESCRIZIONE, '2', A.PREZZO_PZ_EURO, A.PREZZO_PZ_EURO_IVATO, "
            "A.ID_IVA, '22', 'A', 1, '1', 1 FROM ARTICOLO A WHERE A.ID = LPAD((:O - 1) * %2 + :R, 6, '0'); "
            "R = R + 1; END O = O + 1; END END")
            .arg(kOrdini)
            .arg(kRighe));
}

void paint(QAbstractScrollArea* view) {
    view->viewport()->repaint();
}

// The ticket dialog opened on the ticket and saved unchanged, against the bare reads and writes
// of the same rows. Its figures, in seconds: open, bare open, save, bare save.
struct TempiComanda {
    double apertura = 1e9, aperturaBare = 1e9, salvataggio = 1e9, salvataggioBare = 1e9;
};

TempiComanda benchComanda(CDatabase& db) {
    TempiComanda t;
    const auto dialogo = [&] {
        std::unique_ptr<CDlgComanda> dlg;
        t.apertura = std::min(t.apertura, bench::Seconds([&] {
                                  dlg = std::make_unique<CDlgComanda>(nullptr, &db);
                                  dlg->SetId(1);
                                  dlg->SetOperation(eOperationModify);
                                  dlg->show();
                                  QApplication::processEvents();
                              }));
        if (dlg->m_listOrdinazioni->GetItemCount() != kOrdini || dlg->m_listPreConto->GetItemCount() != kOrdini * kRighe)
            bench::Fail(kName, QStringLiteral("the ticket shows %1 orders and %2 lines")
                                   .arg(dlg->m_listOrdinazioni->GetItemCount())
                                   .arg(dlg->m_listPreConto->GetItemCount()));
        t.salvataggio = std::min(t.salvataggio, bench::Seconds([&] {
                                     dlg->OnOK();
                                     QApplication::processEvents();
                                 }));
        if (dlg->isVisible())
            bench::Fail(kName, "the ticket was not saved");
    };
    // Bare: the four views' rows and the orders' lines into plain models and views.
    const char* letture[] = {
        "SELECT SALA_DESCRIZIONE, TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, STATO_TAVOLO_DESCRIZIONE FROM "
        "COMANDA_TAVOLO_COMPLETO WHERE COMANDA_ID = ?",
        "SELECT ORDINE_ID, ORDINE_DATA_INSERIMENTO, TOTALE, CAMERIERE_COGNOME FROM COMANDA_ORDINE_COMPLETO WHERE "
        "COMANDA_ID = ?",
        "SELECT V.DESCRIZIONE, V.QUANTITA FROM COMANDA_ORDINE C JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = C.ID_ORDINE "
        "WHERE C.ID_COMANDA = ? ORDER BY C.ID_ORDINE, V.ID",
        "SELECT CONTO_ID, CONTO_DATA_INSERIMENTO, TOTALE FROM COMANDA_CONTO_COMPLETO WHERE COMANDA_ID = ?",
        "SELECT ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO FROM COMANDA WHERE ID = ?",
    };
    std::vector<std::unique_ptr<QSqlQuery>> query;
    for (const char* sql : letture) {
        query.push_back(std::make_unique<QSqlQuery>(db.Connection()));
        query.back()->setForwardOnly(true);
        query.back()->prepare(QString::fromLatin1(sql));
    }
    const auto letturaBare = [&] {
        QWidget finestra;
        finestra.resize(1000, 700);
        std::vector<std::unique_ptr<QStandardItemModel>> modelli;
        std::vector<std::unique_ptr<QTableView>> viste;
        t.aperturaBare = std::min(t.aperturaBare, bench::Seconds([&] {
                                      for (auto& q : query) {
                                          auto modello = std::make_unique<QStandardItemModel>();
                                          q->addBindValue(1);
                                          if (!q->exec())
                                              bench::Fail(kName, "bare ticket read");
                                          while (q->next()) {
                                              QList<QStandardItem*> riga;
                                              for (int c = 0; c < q->record().count(); ++c)
                                                  riga << new QStandardItem(q->value(c).toString());
                                              modello->appendRow(riga);
                                          }
                                          q->finish();
                                          auto vista = std::make_unique<QTableView>(&finestra);
                                          vista->setModel(modello.get());
                                          modelli.push_back(std::move(modello));
                                          viste.push_back(std::move(vista));
                                      }
                                      finestra.show();
                                      QApplication::processEvents();
                                  }));
        if (modelli[2]->rowCount() != kOrdini * kRighe)
            bench::Fail(kName, "the bare pre-bill");
    };
    // Bare save: the statements OK on the unchanged ticket issues (its table and order links
    // read, the ticket's row, its table's state), in one transaction. Qt's Firebird driver runs
    // a statement in the transaction it was prepared in (one prepared before it began runs in
    // none): each is prepared inside, and each run checked.
    const auto esegui = [](QSqlQuery& q, const QVariantList& valori) {
        for (const QVariant& v : valori)
            q.addBindValue(v);
        if (!q.exec())
            bench::Fail(kName, "bare ticket save: " + q.lastError().text());
    };
    // Each bare save runs where OK runs: right after the ticket dialog was opened on the ticket,
    // the dialog still open (opened untimed, closed after the timing).
    const QVariant nessuno(QMetaType(QMetaType::LongLong)), nessunaData(QMetaType(QMetaType::QDateTime));
    const auto scritturaBare = [&] {
        CDlgComanda aperta(nullptr, &db);
        aperta.SetId(1);
        aperta.SetOperation(eOperationModify);
        aperta.show();
        QApplication::processEvents();
        t.salvataggioBare = std::min(t.salvataggioBare, bench::Seconds([&] {
                                         db.BeginTrans();
                                         QSqlQuery link(db.Connection()), ordini(db.Connection()),
                                             comanda(db.Connection()), tavolo(db.Connection());
                                         link.setForwardOnly(true);
                                         ordini.setForwardOnly(true);
                                         link.prepare("SELECT ID_SALA, NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE "
                                                      "ID_COMANDA = ?");
                                         esegui(link, {1});
                                         QList<QPair<QVariant, QVariant>> tavoli;
                                         while (link.next())
                                             tavoli.append({link.value(0), link.value(1)});
                                         ordini.prepare("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = ?");
                                         esegui(ordini, {1});
                                         QVariantList id;
                                         while (ordini.next())
                                             id << ordini.value(0);
                                         comanda.prepare("UPDATE COMANDA SET ID_SOCIETA = ?, ID_LOCALE = ?, "
                                                         "ID_CAMERIERE = ?, ID_STATO_COMANDA = ?, NUMERO_COPERTI = ?, "
                                                         "DATA_INIZIO = ?, DATA_FINE = ?, PREZZO_COPERTO = ?, "
                                                         "PERCENTUALE_SERVIZIO = ? WHERE ID = ?");
                                         esegui(comanda, {1, nessuno, nessuno, 1, 6, nessunaData, nessunaData,
                                                          QStringLiteral("2.00"), QStringLiteral("10"), 1});
                                         if (comanda.numRowsAffected() != 1)
                                             bench::Fail(kName, "bare ticket save: the ticket's row");
                                         tavolo.prepare("UPDATE TAVOLO SET ID_STATO_TAVOLO = ? WHERE ID_SALA = ? AND "
                                                        "NUMERO = ?");
                                         for (const auto& [sala, numero] : tavoli)
                                             esegui(tavolo, {1, sala, numero});
                                         db.CommitTrans();
                                         if (tavoli.size() != 1 || id.size() != kOrdini)
                                             bench::Fail(kName, "bare ticket save: the links");
                                     }));
        aperta.hide();
    };
    // The sides in turn, round by round: each meets the machine as the others do.
    for (int run = 0; run < kRuns; ++run) {
        dialogo();
        letturaBare();
        scritturaBare();
    }
    return t;
}

// The pre-bill and move dialogs opened on the ticket until shown, and a plain read of the same
// lines. In seconds.
struct TempiFinestre {
    double preconto = 1e9, sposta = 1e9, unione = 1e9;
};

TempiFinestre benchFinestre(CDatabase& db) {
    TempiFinestre t;
    const int righe = kOrdini * kRighe;
    // The plain way: one prepared read of the ticket's order lines into a plain table of the
    // same columns, shown and painted.
    const auto unione = [&] {
        QTableWidget table(0, 4);
        table.resize(800, 600);
        t.unione =
            std::min(t.unione, bench::Seconds([&] {
                         QSqlQuery read(db.Connection());
                         read.setForwardOnly(true);
                         if (!read.prepare("SELECT V.ID_ARTICOLO, V.DESCRIZIONE, V.QUANTITA, V.PREZZO_IVATO "
                                           "FROM COMANDA_ORDINE C JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = "
                                           "C.ID_ORDINE WHERE C.ID_COMANDA = ? ORDER BY C.ID_ORDINE, V.ID"))
                             bench::Fail(kName, "plain read: " + read.lastError().text());
                         read.addBindValue(1);
                         if (!read.exec())
                             bench::Fail(kName, "plain read: " + read.lastError().text());
                         while (read.next()) {
                             const int row = table.rowCount();
                             table.insertRow(row);
                             for (int c = 0; c < 4; ++c)
                                 table.setItem(row, c, new QTableWidgetItem(read.value(c).toString()));
                         }
                         table.show();
                         QApplication::processEvents();
                         paint(&table);
                     }));
        if (table.rowCount() != righe)
            bench::Fail(kName, QStringLiteral("the plain read has %1 lines").arg(table.rowCount()));
    };
    const auto preconto = [&] {
        std::unique_ptr<CDlgComandaPreconto> dlg;
        t.preconto = std::min(t.preconto, bench::Seconds([&] {
                                  dlg = std::make_unique<CDlgComandaPreconto>(nullptr, &db);
                                  dlg->SetComanda(1);
                                  dlg->SetTavolo(1, 1);
                                  dlg->show();
                                  QApplication::processEvents();
                              }));
        if (dlg->m_listPreConto->GetItemCount() != righe)
            bench::Fail(kName, QStringLiteral("the pre-bill shows %1 lines").arg(dlg->m_listPreConto->GetItemCount()));
    };
    const auto sposta = [&] {
        std::unique_ptr<CDlgComandaSposta> dlg;
        t.sposta = std::min(t.sposta, bench::Seconds([&] {
                                dlg = std::make_unique<CDlgComandaSposta>(nullptr, &db);
                                dlg->m_lIdComanda = 1;
                                dlg->m_lIdSala = 1;
                                dlg->m_lNumeroTavolo = 1;
                                dlg->show();
                                QApplication::processEvents();
                            }));
        if (dlg->m_listOrigine->GetItemCount() != righe)
            bench::Fail(kName, QStringLiteral("the move shows %1 lines").arg(dlg->m_listOrigine->GetItemCount()));
    };
    // The sides in turn, round by round.
    for (int run = 0; run < kRuns; ++run) {
        unione();
        preconto();
        sposta();
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    bench::SignInCompanyUser(db);
    CCounterSound::SetRecorder([](const QString&) {});
    const TempiFinestre finestre = benchFinestre(db);
    const int attese = kOrdini * kRighe + 2; // the lines, the cover and the service

    QWidget host;
    host.resize(1200, 800);
    CChildDeskRistorazione desk(nullptr, &db);
    desk.SetOperation(eOperationInsert);
    desk.Create(CChildDeskRistorazione::IDD, &host);
    desk.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    CDorvoListEditableCtrl& lista = desk.GetLista();
    double screen = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        desk.OnDeskAnnulla();
        QApplication::processEvents();
        screen = std::min(screen, bench::Seconds([&] {
                              desk.EmettiContoTavolo(1, 1, -1);
                              QApplication::processEvents();
                              paint(&lista);
                          }));
        if (lista.GetItemCount() != attese)
            bench::Fail(kName, QStringLiteral("the bill has %1 rows").arg(lista.GetItemCount()));
    }

    QTableWidget table(0, 4);
    table.resize(1200, 800);
    table.show();
    QSqlQuery read(db.Connection());
    read.setForwardOnly(true);
    read.prepare("SELECT V.ID_ARTICOLO, V.DESCRIZIONE, V.QUANTITA, V.PREZZO_IVATO FROM COMANDA_ORDINE C "
                 "JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = C.ID_ORDINE WHERE C.ID_COMANDA = ? "
                 "ORDER BY C.ID_ORDINE, V.ID");
    double bare = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        table.setRowCount(0);
        QApplication::processEvents();
        bare = std::min(bare, bench::Seconds([&] {
                            read.addBindValue(1);
                            if (!read.exec())
                                bench::Fail(kName, "bare read");
                            while (read.next()) {
                                const int row = table.rowCount();
                                table.insertRow(row);
                                for (int c = 0; c < 4; ++c)
                                    table.setItem(row, c, new QTableWidgetItem(read.value(c).toString()));
                            }
                            read.finish();
                            QApplication::processEvents();
                            paint(&table);
                        }));
        if (table.rowCount() != kOrdini * kRighe)
            bench::Fail(kName, QStringLiteral("the bare table has %1 rows").arg(table.rowCount()));
    }

    // The bill in the split mode: one "Dividi" edit on each article row in turn.
    using D = CChildDeskRistorazione;
    desk.OnDeskAnnulla();
    desk.EmettiContoTavolo(1, 1, -1);
    desk.GetBtnDividi()->setChecked(true);
    desk.OnBnClickedDeskDividi();
    QApplication::processEvents();
    if (!desk.IsDivisioneConto())
        bench::Fail(kName, "the split mode did not start");
    // The first edit brings the service line back on top: the rows are counted after it.
    for (int r = 0; r < lista.GetItemCount(); ++r)
        if (lista.GetItemText(r, D::cTipo).startsWith(u'A')) {
            lista.EditItemText(r, D::cDividi, QStringLiteral("1"));
            QApplication::processEvents();
            break;
        }
    std::vector<int> articoli;
    for (int r = 0; r < lista.GetItemCount(); ++r)
        if (lista.GetItemText(r, D::cTipo).startsWith(u'A'))
            articoli.push_back(r);
    double split = 1e9;
    Decimal totaleSplit(0);
    for (int run = 0; run < 3; ++run) {
        double tempo = 0;
        for (size_t k = 0; k < articoli.size(); ++k) {
            const QString valore = QString::number(1 + int((k + size_t(run)) % 2));
            tempo += bench::Seconds([&] {
                lista.EditItemText(articoli[k], D::cDividi, valore);
                QApplication::processEvents();
                totaleSplit = desk.GetEditTotale()->Get_Number();
            });
        }
        split = std::min(split, tempo / double(articoli.size()));
    }
    // The same rows' cells in a plain table of the same columns, widths and font.
    const int colonne = lista.GetColumnCount();
    QTableWidget celle(lista.GetItemCount(), colonne);
    celle.resize(lista.size());
    celle.setFont(lista.font());
    for (int c = 0; c < colonne; ++c) {
        celle.setColumnWidth(c, lista.GetColumnWidth(c));
        celle.setColumnHidden(c, !lista.GetColumnVisible(c));
    }
    for (int r = 0; r < lista.GetItemCount(); ++r)
        for (int c = 0; c < colonne; ++c)
            celle.setItem(r, c, new QTableWidgetItem(lista.GetItemText(r, c)));
    QLineEdit totaleBare;
    celle.show();
    QApplication::processEvents();
    double splitBare = 1e9;
    for (int run = 0; run < 3; ++run) {
        for (int r = 0; r < celle.rowCount(); ++r)
            celle.item(r, D::cDividi)->setText(QString());
        double tempo = 0;
        for (size_t k = 0; k < articoli.size(); ++k) {
            const QString valore = QString::number(1 + int((k + size_t(run)) % 2));
            tempo += bench::Seconds([&] {
                celle.scrollToItem(celle.item(articoli[k], D::cDividi));
                celle.item(articoli[k], D::cDividi)->setText(valore);
                double totale = 0, corrente = 0;
                for (int r = 0; r < celle.rowCount(); ++r) {
                    if (celle.item(r, D::cTipo)->text().startsWith(u'A'))
                        corrente = celle.item(r, D::cDividi)->text().toDouble();
                    totale += corrente * celle.item(r, D::cPrezzoIvato)->text().toDouble();
                }
                totaleBare.setText(QLocale().toString(totale, 'f', 2));
                QApplication::processEvents();
            });
        }
        splitBare = std::min(splitBare, tempo / double(articoli.size()));
    }

    std::printf("orders: %d\nlines_per_order: %d\n", kOrdini, kRighe);
    std::printf("bill_load_ms: %.3f\nbare_ms: %.3f\n", screen * 1000, bare * 1000);
    std::printf("split_rows: %d\nsplit_edits: %zu\nsplit_total: %s\n", lista.GetItemCount(), articoli.size(),
                qPrintable(totaleSplit.ToString(LOCALE_INVARIANT)));
    std::printf("split_edit_ms: %.3f\nsplit_bare_ms: %.3f\n", split * 1000, splitBare * 1000);
    const TempiComanda comanda = benchComanda(db);
    std::printf("ticket_open_ms: %.3f\nticket_open_bare_ms: %.3f\n", comanda.apertura * 1000,
                comanda.aperturaBare * 1000);
    std::printf("ticket_save_ms: %.3f\nticket_save_bare_ms: %.3f\n", comanda.salvataggio * 1000,
                comanda.salvataggioBare * 1000);
    std::printf("prebill_open_ms: %.3f\nmove_open_ms: %.3f\nlines_bare_ms: %.3f\n", finestre.preconto * 1000,
                finestre.sposta * 1000, finestre.unione * 1000);
    std::printf("bill_load_vs_bare: %.2f\n", screen / bare);
    std::printf("split_edit_vs_bare: %.2f\n", split / splitBare);
    std::printf("ticket_open_vs_bare: %.2f\n", comanda.apertura / comanda.aperturaBare);
    std::printf("ticket_save_vs_bare: %.2f\n", comanda.salvataggio / comanda.salvataggioBare);
    std::printf("prebill_open_vs_bare: %.2f\n", finestre.preconto / finestre.unione);
    std::printf("move_open_vs_bare: %.2f\n", finestre.sposta / finestre.unione);
    CCounterSound::SetRecorder({});
    return 0;
}
