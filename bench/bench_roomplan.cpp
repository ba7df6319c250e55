// The restaurant's room plan against bare Qt, on a database made from the program's schema: one
// room of 300 tables and 100 walls, 150 open tickets on its first 150 tables (50 with an order,
// 25 with a pre-bill), the stored states up to date. Best of five for each side:
//   load     the room loaded onto the plan's editor until painted
//   bare     the same two queries (the room's tables with their states, its walls) read into
//            400 QGraphicsRectItems added to a bare scene, painted
//   refresh  one AggiornaStatoTavoli of the plan (nothing changed)
//   bare     the same TAVOLO_COMPLETO columns of the room in the view's order (no sort, as the
//            plan reads them) read into a vector by a statement prepared once
//   reset    P_REIMPOSTA_STATO_TAVOLI on the room, as the plan calls it (nothing to change)
//   bare     a plain SELECT of the room's tables with their open tickets, orders and pre-bills
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/plan/CChildSala1.h"

#include <QGraphicsRectItem>
#include <QHash>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const kName = "bench_roomplan";
constexpr int kTavoli = 300;
constexpr int kMuri = 100;
constexpr int kComande = 150;
const int kRuns = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS")
                                                                 : 5;

void fill(CDatabase& db) {
    bench::Exec(kName, db, "INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala grande')");
    for (int n = 1; n <= kTavoli; ++n) {
        const int x = 10 + ((n - 1) % 20) * 70, y = 10 + ((n - 1) / 20) * 70;
        bench::Exec(
            kName, db,
            QStringLiteral("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) "
                           "VALUES (1, %1, 4, 1, 'tavolo;%2;%3;%4;%5')")
                .arg(n)
                .arg(x)
                .arg(y)
                .arg(x + 60)
                .arg(y + 50));
    }
    for (int n = 0; n < kMuri; ++n)
        bench::Exec(kName, db,
                    QStringLiteral(
                        "INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro;%1;1100;%2;1150')")
                        .arg(n * 14)
                        .arg(n * 14 + 10));
    for (int c = 1; c <= kComande; ++c) {
        bench::Exec(
            kName, db,
            QStringLiteral("INSERT INTO COMANDA (ID, NUMERO_COPERTI, ID_STATO_COMANDA, DATA_INIZIO) VALUES "
                           "(%1, 2, 1, TIMESTAMP '2026-06-15 20:00:00')")
                .arg(c));
        bench::Exec(kName, db,
                    QStringLiteral(
                        "INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, 1, %1)")
                        .arg(c));
        if (c <= 50) {
            bench::Exec(kName, db, QStringLiteral("INSERT INTO DOCUMENTO (ID) VALUES (%1)").arg(1000 + c));
            bench::Exec(kName, db,
                        QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, %2)")
                            .arg(c)
                            .arg(1000 + c));
        }
        if (c <= 25) {
            bench::Exec(kName, db, QStringLiteral("INSERT INTO DOCUMENTO (ID) VALUES (%1)").arg(2000 + c));
            bench::Exec(
                kName, db,
                QStringLiteral("UPDATE COMANDA SET ID_PRECONTO = %1 WHERE ID = %2").arg(2000 + c).arg(c));
        }
    }
    bench::Exec(kName, db, "EXECUTE PROCEDURE P_REIMPOSTA_STATO_TAVOLI(1)");
}

template <typename F> double best(F&& f) {
    double b = 1e9;
    for (int run = 0; run < kRuns; ++run)
        b = std::min(b, bench::Seconds(f));
    return b;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    bench::SignInCompanyUser(db);

    QWidget host;
    host.resize(1400, 1000);
    CChildSala1 plan(&host, &db);
    plan.Create(CChildSala1::IDD, &host);
    plan.resize(1400, 1000);
    host.show();
    plan.m_listSale->SelectItem(0);
    plan.OnSelchangeChsalaSala();
    QApplication::processEvents();
    if (plan.m_editor->GetObjectCount() != kTavoli + kMuri)
        bench::Fail(kName, QStringLiteral("the plan shows %1 entities").arg(plan.m_editor->GetObjectCount()));

    const double load = best([&] {
        plan.CaricaElementiSala();
        plan.m_editor->viewport()->repaint();
    });
    // The same load without the painting: what the reads and the entities cost.
    const double loadRows = best([&] { plan.CaricaElementiSala(); });
    int cambiati = -1;
    const double refresh = best([&] { cambiati = plan.AggiornaStatoTavoli(); });
    if (cambiati != 0)
        bench::Fail(kName, QStringLiteral("the refresh recoloured %1 tables").arg(cambiati));
    bool reimpostato = false;
    const double reset = best([&] { reimpostato = plan.ReImpostaStatoTavoli(); });
    if (!reimpostato)
        bench::Fail(kName, "the reset failed");

    // The bare ways.
    QGraphicsScene scene(0, 0, 1600, 1200);
    QGraphicsView view(&scene);
    view.resize(1400, 1000);
    view.show();
    QSqlQuery tavoli(db.Connection());
    tavoli.setForwardOnly(true);
    if (!tavoli.prepare("SELECT SALA_ID, SALA_DESCRIZIONE, TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, TAVOLO_PARAMETRI, "
                        "STATO_TAVOLO_ID, STATO_TAVOLO_DESCRIZIONE, STATO_TAVOLO_ICONA, STATO_TAVOLO_COLORE "
                        "FROM TAVOLO_COMPLETO WHERE SALA_ID = ? ORDER BY TAVOLO_NUMERO"))
        bench::Fail(kName, "bare tables: " + tavoli.lastError().text());
    QSqlQuery muri(db.Connection());
    muri.setForwardOnly(true);
    if (!muri.prepare("SELECT ID, PARAMETRI, ID_SALA FROM OGGETTO_GRAFICO WHERE ID_SALA = ?"))
        bench::Fail(kName, "bare walls: " + muri.lastError().text());
    const auto rect = [](const QString& text) {
        const QStringList f = text.split(';');
        const double l = f.value(1).toDouble(), t = f.value(2).toDouble();
        return QRectF(QPointF(l, t), QPointF(f.value(3).toDouble(), f.value(4).toDouble()));
    };
    int items = 0;
    const double loadBare = best([&] {
        scene.clear();
        items = 0;
        tavoli.addBindValue(1);
        if (!tavoli.exec())
            bench::Fail(kName, "bare tables: " + tavoli.lastError().text());
        while (tavoli.next()) {
            auto* r = scene.addRect(rect(tavoli.value(4).toString()), QPen(Qt::black),
                                    QColor(int(tavoli.value(8).toLongLong() & 0xFF), 128, 128));
            r->setToolTip(tavoli.value(2).toString());
            ++items;
        }
        muri.addBindValue(1);
        if (!muri.exec())
            bench::Fail(kName, "bare walls: " + muri.lastError().text());
        while (muri.next()) {
            scene.addRect(rect(muri.value(1).toString()), QPen(Qt::black), Qt::darkGray);
            ++items;
        }
        view.viewport()->repaint();
    });
    if (items != kTavoli + kMuri)
        bench::Fail(kName, QStringLiteral("the bare scene holds %1 items").arg(items));
    struct Riga {
        long numero, stato, colore;
    };
    std::vector<Riga> righe;
    // Like the plan's refresh, whose set runs the statement its database keeps prepared: the
    // same columns of the room's tables in the view's order, a statement prepared once.
    QSqlQuery stato(db.Connection());
    stato.setForwardOnly(true);
    if (!stato.prepare(
            "SELECT SALA_ID, SALA_DESCRIZIONE, TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, TAVOLO_PARAMETRI, "
            "STATO_TAVOLO_ID, STATO_TAVOLO_DESCRIZIONE, STATO_TAVOLO_ICONA, STATO_TAVOLO_COLORE "
            "FROM TAVOLO_COMPLETO WHERE SALA_ID = ?"))
        bench::Fail(kName, "bare refresh: " + stato.lastError().text());
    const double refreshBare = best([&] {
        righe.clear();
        stato.addBindValue(1);
        if (!stato.exec())
            bench::Fail(kName, "bare refresh: " + stato.lastError().text());
        while (stato.next())
            righe.push_back({long(stato.value(2).toLongLong()), long(stato.value(5).toLongLong()),
                             long(stato.value(8).toLongLong())});
    });
    QSqlQuery stati(db.Connection());
    stati.setForwardOnly(true);
    const bool preparata = stati.prepare(
        "SELECT T.NUMERO, T.ID_STATO_TAVOLO, C.ID, C.ID_PRECONTO, "
        "(SELECT COUNT(*) FROM COMANDA_ORDINE O WHERE O.ID_COMANDA = C.ID) "
        "FROM TAVOLO T LEFT JOIN COMANDA_TAVOLO CT ON CT.ID_SALA = T.ID_SALA AND CT.NUMERO_TAVOLO = T.NUMERO "
        "LEFT JOIN COMANDA C ON C.ID = CT.ID_COMANDA AND C.ID_STATO_COMANDA = 1 WHERE T.ID_SALA = ?");
    if (!preparata)
        bench::Fail(kName, "bare reset: " + stati.lastError().text());
    int letti = 0;
    const double resetBare = best([&] {
        letti = 0;
        stati.addBindValue(1);
        if (!stati.exec())
            bench::Fail(kName, "bare reset: " + stati.lastError().text());
        while (stati.next())
            ++letti;
    });
    if (letti != kTavoli || int(righe.size()) != kTavoli)
        bench::Fail(kName,
                    QStringLiteral("the bare reads gave %1 and %2 tables").arg(letti).arg(righe.size()));
    // The bare refresh read the states and colours the plan shows, table by table.
    QHash<long, const CDiagramTavolo*> mostrati;
    for (int i = 0; i < plan.m_editor->GetObjectCount(); ++i)
        if (const auto* t = dynamic_cast<const CDiagramTavolo*>(plan.m_editor->GetObjectA(i)))
            mostrati.insert(t->GetTavolo(), t);
    for (const Riga& r : righe) {
        const CDiagramTavolo* t = mostrati.value(r.numero);
        if (!t || t->GetStato() != r.stato || t->GetBkColor() != r.colore)
            bench::Fail(kName, QStringLiteral("table %1: the plan shows another state than the bare read").arg(r.numero));
    }

    std::printf("tables: %d\nwalls: %d\nopen_tickets: %d\n", kTavoli, kMuri, kComande);
    std::printf("load_ms: %.2f\nload_unpainted_ms: %.2f\nload_bare_ms: %.2f\n", load * 1000, loadRows * 1000,
                loadBare * 1000);
    std::printf("refresh_ms: %.2f\nrefresh_bare_ms: %.2f\n", refresh * 1000, refreshBare * 1000);
    std::printf("reset_ms: %.2f\nreset_bare_ms: %.2f\n", reset * 1000, resetBare * 1000);
    std::printf("load_vs_bare: %.2f\n", load / loadBare);
    std::printf("refresh_vs_bare: %.2f\n", refresh / refreshBare);
    std::printf("reset_vs_bare: %.2f\n", reset / resetBare);
    return 0;
}
