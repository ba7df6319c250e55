// The partner trees against bare Qt, on a database made from the program's schema with the
// partner fixture (PartnerBenchFixture.h: 100,000 partners, two sites each over 8,000 zones).
// Each side runs in a child process of its own, so that its memory is measured cleanly; the
// sides alternate, best of five:
//   tree_letter_vs_bare       the partner tree: root, then the largest initial, until its
//                             nodes are painted; bare: the same two statements read by a
//                             forward-only QSqlQuery into a QSqlQueryModel in a QTableView.
//                             Time and memory (VmRSS growth from before the window to its
//                             first paint).
//   geotree_zone_vs_bare      the geography tree: root, region, province, largest zone; bare:
//                             each level's statement the same way.
//   search_first_hit_vs_bare  Search on a name fragment to the first selected hit (the tree at
//                             its root); bare: the search statement's first row.
//   persons_list_vs_bare      the persons list without a partner filter (one person per
//                             partner) until its rows are painted; bare: the same rows of
//                             PERSONA_LIST the same way. Time and memory.
//   selection_open_vs_bare    the partner selection dialog shown until its root and the 27
//                             initials are painted, then "Trova" on a name fragment to the
//                             first selected hit; bare: the same GROUP BY and the search
//                             statement's first row in one QTableView. Time and memory.
//   label_selection_vs_bare   the label selection window's "Aggiorna" with no filter (the
//                             primary site of every partner) until its rows are painted; bare:
//                             the same rows of SEDE_COMPLETA_ETICHETTE the same way. Time and
//                             memory.
//   partner_search_vs_bare    the partner search view, kind 1, on a name fragment, a region and
//                             the agent, until its rows are painted; bare: the view's statement
//                             with the same bound values the same way.
//   partner_search_all_vs_bare  the same view, kind 0 and no filter (every partner).
//                             Both sides have their window open before the search is timed.
//   card_open_vs_bare         the partner card of a partner with 20 sites, 50 persons and 200
//                             contacts, opened until painted; bare: the statements of its
//                             panes (master data, types, payment and discount rows with their
//                             combos' lists, the detail tree's sites with each site's channels
//                             and persons, contacts) the same way.
//   contact_search_vs_bare    the contact search's first search over 50,000 contacts of one
//                             company, until its rows are painted; bare: CONTATTO_GRID of the
//                             company by name the same way. Both windows open before timing.
// Arguments: the number of partners (100,000), a folder to keep the database in (none).
// BENCH_PARTNERS_ONLY (names without "_vs_bare", comma-separated) runs only those measures.
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "PartnerBenchFixture.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgEtichetteAziende.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaPersona.h"
#include "partners/tables/CGeografiaTreeCtrl.h"
#include "partners/views/CRicercaContattiView.h"
#include "partners/views/CViewAzienda.h"
#include "partners/views/CViewRicercaAzienda.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/widgets/CDialogItem.h"
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

extern "C" void DorvoPluginInitDLL();

namespace {

const char* const kName = "bench_partners";

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The bare side: each statement read forward-only into a model shown in a table view.
// lastFirstRowOnly: the last statement alone stops at its first row (a search after a listing).
// restart: restarted once the table is shown (a window already open before the search).
void bare(CDatabase& db, const QList<QPair<QString, QVariantList>>& statements, bool firstRowOnly = false,
          bool lastFirstRowOnly = false, QElapsedTimer* restart = nullptr) {
    QTableView view;
    view.resize(400, 600);
    view.show();
    if (restart) {
        QApplication::processEvents();
        restart->restart();
    }
    QList<QSqlQueryModel*> models;
    for (const auto& [sql, values] : statements) {
        auto* model = new QSqlQueryModel(&view);
        const bool firstRow = firstRowOnly || (lastFirstRowOnly && &sql == &statements.last().first);
        bench::ReadIntoModel(kName, model, db, sql, values, firstRow ? 1 : -1);
        view.setModel(model);
        view.viewport()->repaint();
        models << model;
    }
}

// The name fragment of the partner search: about one partner in ten bears it.
const QString kSearchFragment = QStringLiteral("ITTA 00");

const QString kJoin = QStringLiteral(" LEFT JOIN AZIENDA_SCONTO AZS ON A.ID = AZS.ID_AZIENDA ");

// The partner search view as the program opens it, kind `kind`; with a fragment, the region
// and agent 1 as filters; searched until its rows are painted. The seconds of the search.
double searchView(CDatabase& db, long kind, const QString& fragment, long region, QElapsedTimer& t) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1200, 800);
    main.show();
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CViewRicercaAzienda));
    auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
    if (!document)
        bench::Fail(kName, QStringLiteral("no document"));
    document->SetDatabase(&db);
    document->SetModulo(kind);
    tmpl.InitialUpdateFrame();
    auto* view = dynamic_cast<CViewRicercaAzienda*>(area->activeSubWindow()->widget());
    if (!view)
        bench::Fail(kName, QStringLiteral("no view"));
    if (!fragment.isEmpty()) {
        view->m_editRagioneSociale->setText(fragment);
        const int index = view->m_comboRegione->findData(qlonglong(region));
        view->m_comboRegione->setCurrentIndex(index);
        emit view->m_comboRegione->activated(index);
        // The agent as the user's company would list it.
        view->m_comboAgente->addItem(QStringLiteral("AGENTE UNO"), qlonglong(1));
        view->m_comboAgente->setCurrentIndex(view->m_comboAgente->count() - 1);
    }
    // The window and its filters are there: the search is measured.
    QApplication::processEvents();
    t.restart();
    view->OnRefresh();
    if (view->GetList().GetItemCount() == 0)
        bench::Fail(kName, QStringLiteral("no rows"));
    view->GetList().viewport()->repaint();
    const double seconds = t.nsecsElapsed() / 1e9;
    area->closeAllSubWindows();
    return seconds;
}

// One side of one measure, in this process: "seconds kilobytes" on stdout.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2];
    CDatabaseParams params;
    params.path = path;
    CDatabase db;
    db.Open(params);
    QApplication::processEvents();
    const long before = rssKb();
    QElapsedTimer t;
    t.start();
    if (measure == "tree_letter") {
        const QString initial = a[3];
        if (side == "tree") {
            CAziendeTreeCtrl tree;
            tree.resize(400, 600);
            tree.show();
            tree.Init(&db);
            HTREEITEM root = tree.topLevelItem(0);
            tree.setCurrentItem(root);
            root->setExpanded(true);
            HTREEITEM letter = root->child(initial == "#" ? 0 : initial.at(0).unicode() - 'A' + 1);
            tree.setCurrentItem(letter);
            letter->setExpanded(true);
            tree.viewport()->repaint();
        } else {
            bare(db,
                 {{"SELECT A.INIZIALE, COUNT(1) AS NUMERO FROM AZIENDA A GROUP BY INIZIALE ORDER BY INIZIALE",
                   {}},
                  {"SELECT A.ID, A.RAGIONESOCIALE FROM AZIENDA A WHERE  (INIZIALE = ?)  ORDER BY "
                   "A.RAGIONESOCIALE",
                   {initial}}});
        }
    } else if (measure == "geotree_zone") {
        const long region = a[3].toLong(), province = a[4].toLong(), zone = a[5].toLong();
        if (side == "tree") {
            CGeografiaTreeCtrl tree;
            tree.resize(400, 600);
            tree.show();
            tree.Init(&db);
            HTREEITEM at = tree.topLevelItem(0);
            tree.setCurrentItem(at);
            const QList<QPair<BYTE, long>> path = {{2, region}, {3, province}, {4, zone}};
            for (const auto& [type, id] : path) {
                at->setExpanded(true);
                HTREEITEM next = nullptr;
                for (int i = 0; i < at->childCount() && !next; ++i)
                    if (tree.GetItemType(at->child(i)) == type && tree.GetItemId(at->child(i)) == DWORD(id))
                        next = at->child(i);
                if (!next)
                    bench::Fail(kName, QStringLiteral("geography path"));
                QElapsedTimer level;
                level.start();
                tree.setCurrentItem(next);
                tree.viewport()->repaint();
                if (qEnvironmentVariableIsSet("BENCH_PARTNERS_LEVELS"))
                    std::fprintf(stderr, "level %d: %lld ms\n", int(type), level.elapsed());
                at = next;
            }
            at->setExpanded(true);
            tree.viewport()->repaint();
        } else {
            const QString site = QStringLiteral("( S.F_SPEDIZIONE = 0 ) ");
            bare(db,
                 {{"SELECT R.ID, R.NOME, COUNT(A.ID) AS NUMERO FROM SEDE S JOIN ZONA_POSTALE ZP ON "
                   "S.IDZONAPOSTALE "
                   "= ZP.ID JOIN PROVINCIA P ON ZP.IDPROVINCIA = P.ID JOIN REGIONE R ON P.IDREGIONE = R.ID "
                   "JOIN "
                   "AZIENDA A ON S.IDAZIENDA = A.ID WHERE " +
                       site + " GROUP BY R.ID, R.NOME ORDER BY R.NOME",
                   {}},
                  {"SELECT P.ID, P.NOME, COUNT(A.ID) AS NUMERO FROM SEDE S JOIN ZONA_POSTALE ZP ON "
                   "S.IDZONAPOSTALE = ZP.ID JOIN PROVINCIA P ON ZP.IDPROVINCIA = P.ID JOIN AZIENDA A ON "
                   "S.IDAZIENDA = A.ID WHERE " +
                       site +
                       " AND ( P.IDREGIONE = ? ) GROUP BY P.NOME, P.ID ORDER BY "
                       "P.NOME, P.ID",
                   {qlonglong(region)}},
                  {"SELECT ZP.ID, ZP.NOME, ZP.CAP, COUNT(A.ID) AS NUMERO FROM ZONA_POSTALE ZP JOIN SEDE S ON "
                   "ZP.ID = S.IDZONAPOSTALE JOIN AZIENDA A ON S.IDAZIENDA = A.ID WHERE " +
                       site +
                       " AND ( ZP.IDPROVINCIA = ? ) GROUP BY ZP.NOME, ZP.CAP, ZP.ID ORDER BY ZP.NOME, "
                       "ZP.CAP, ZP.ID",
                   {qlonglong(province)}},
                  {"SELECT A.ID, A.RAGIONESOCIALE FROM SEDE S JOIN AZIENDA A ON S.IDAZIENDA = A.ID WHERE " +
                       site + " AND ( S.IDZONAPOSTALE = ? ) ORDER BY A.RAGIONESOCIALE, A.ID",
                   {qlonglong(zone)}}});
        }
    } else if (measure == "persons_list") {
        if (side == "tree") {
            CDlgListaPersona list(nullptr, &db);
            list.resize(900, 600);
            list.show();
            if (auto* rows = list.findChild<CDorvoListCtrl*>())
                rows->viewport()->repaint();
        } else {
            bare(
                db,
                {{"SELECT ID, COGNOME, NOME, NOMETITOLO, NOMEFUNZIONE, IDAZIENDA, NOMEAZIENDA, TIPOSEDE FROM "
                  "PERSONA_LIST ORDER BY COGNOME, NOME",
                  {}}});
        }
    } else if (measure == "label_selection") {
        if (side == "tree") {
            CDlgEtichetteAziende selection(nullptr, &db);
            selection.resize(900, 600);
            selection.show();
            selection.OnAggiorna();
            selection.m_List.viewport()->repaint();
        } else {
            bare(db, {{"SELECT RAGIONESOCIALE, IDAZIENDA, VIA, CAP, NOMEZONAPOSTALE, SIGLAPROVINCIA, ID FROM "
                       "SEDE_COMPLETA_ETICHETTE WHERE (F_PRIMARIA = 1) ORDER BY RAGIONESOCIALE",
                       {}}});
        }
    } else if (measure == "search_first_hit") {
        const QString fragment = a[3];
        if (side == "tree") {
            CAziendeTreeCtrl tree;
            tree.resize(400, 600);
            tree.show();
            tree.Init(&db);
            tree.setCurrentItem(tree.topLevelItem(0));
            tree.viewport()->repaint();
            t.restart();
            tree.SetRagioneSociale(fragment);
            if (!tree.Search() || tree.GetSelectedItemType() != CAziendeTreeCtrl::TypeAzienda)
                bench::Fail(kName, QStringLiteral("no hit"));
            tree.viewport()->repaint();
        } else {
            bare(db,
                 {{"SELECT A.ID, A.RAGIONESOCIALE FROM AZIENDA A WHERE  (UPPER(A.RAGIONESOCIALE) LIKE ? "
                   "ESCAPE '\\')  "
                   "ORDER BY A.RAGIONESOCIALE",
                   {QStringLiteral("%") + fragment + QStringLiteral("%")}}},
                 true);
        }
    }
    if (measure == "partner_search" || measure == "partner_search_all") {
        const bool all = measure == "partner_search_all";
        const QString fragment = all ? QString() : a[3];
        const long region = all ? 0 : a[4].toLong();
        if (side == "tree") {
            const double seconds = searchView(db, all ? 0 : 1, fragment, region, t);
            std::printf("%.6f %ld\n", seconds, rssKb() - before);
            return 0;
        } else if (all) {
            bare(db, {{CViewRicercaAzienda::Statement(QString()), {}}}, false, false, &t);
        } else {
            bare(db,
                 {{CViewRicercaAzienda::Statement(QStringLiteral(
                       " WHERE ( A.F_TIPO_RAPPORTO IN (1, 3) ) AND ( A.RAGIONESOCIALE LIKE ? "
                       "ESCAPE '\\' ) AND ( EXISTS (SELECT 1 FROM SEDE S JOIN ZONA_POSTALE Z ON "
                       "S.IDZONAPOSTALE = Z.ID JOIN PROVINCIA P ON Z.IDPROVINCIA = P.ID WHERE "
                       "S.IDAZIENDA = A.ID AND P.IDREGIONE = ?) ) AND ( AZS.ID_AGENTE = ? )")),
                   {QStringLiteral("%") + fragment + QStringLiteral("%"), qlonglong(region), qlonglong(1)}}},
                 false, false, &t);
        }
    }
    if (measure == "card_open") {
        const long id = a[3].toLong();
        if (side == "tree") {
            DorvoPluginInitDLL();
            QMainWindow main;
            auto* area = new QMdiArea;
            main.setCentralWidget(area);
            main.resize(1200, 800);
            main.show();
            QApplication::processEvents();
            t.restart();
            CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                                     RUNTIME_CLASS(CViewAzienda));
            CDorvoDocument* document = tmpl.OpenDocumentFile();
            if (!document)
                bench::Fail(kName, QStringLiteral("no document"));
            document->SetDatabase(&db);
            document->SetModulo(id);
            tmpl.InitialUpdateFrame();
            auto* view = dynamic_cast<CViewAzienda*>(area->activeSubWindow()->widget());
            if (!view || !view->GetPane(CViewAzienda::eContatti))
                bench::Fail(kName, QStringLiteral("no card"));
            view->window()->repaint();
            const double seconds = t.nsecsElapsed() / 1e9;
            std::printf("%.6f %ld\n", seconds, rssKb() - before);
            return 0;
        } else {
            const QVariantList key{qlonglong(id)};
            // The detail tree reads each site's contact channels and persons.
            QList<QPair<QString, QVariantList>> tree = {{"SELECT * FROM AZIENDA WHERE ID = ?", key},
                                                        {"SELECT * FROM SEDE_COMPLETA WHERE ( (IDAZIENDA = "
                                                         "?) AND (F_SPEDIZIONE = 0) ) ORDER BY NOMETIPOSEDE",
                                                         key}};
            {
                QSqlQuery q(db.Connection());
                q.prepare("SELECT ID FROM SEDE WHERE IDAZIENDA = ? AND F_SPEDIZIONE = 0");
                q.addBindValue(qlonglong(id));
                q.exec();
                while (q.next()) {
                    const QVariantList site{q.value(0)};
                    tree.append(
                        {"SELECT * FROM RECAPITO_COMPLETO WHERE IdSede = ? ORDER BY NomeTipoRecapito", site});
                    tree.append(
                        {"SELECT * FROM PERSONA_COMPLETA WHERE IdSede = ? ORDER BY Cognome, Nome", site});
                }
            }
            tree.append(
                {"SELECT * FROM SEDE_COMPLETA WHERE ( (IDAZIENDA = ?) AND (F_SPEDIZIONE = 1) ) ORDER BY INFO",
                 key});
            bare(db, tree + QList<QPair<QString, QVariantList>>{
                                {"SELECT * FROM AZIENDA_COMPLETA WHERE ID = ?", key},
                                {"SELECT * FROM AZIENDA_COMPLETA WHERE ID = ?", key},
                                {"SELECT * FROM TIPO_AZIENDA ORDER BY DESCRIZIONE", {}},
                                {"SELECT * FROM AZIENDA_TIPO WHERE ID_AZIENDA = ?", key},
                                {"SELECT * FROM AZIENDA WHERE ID = ?", key},
                                {"SELECT * FROM FORMULA_PAGAMENTO", {}},
                                {"SELECT * FROM BANCA", {}},
                                {"SELECT * FROM AZIENDA_SCONTO WHERE ID_AZIENDA = ?", key},
                                {"SELECT * FROM LISTINO", {}},
                                {"SELECT * FROM SCONTO", {}},
                                {"SELECT * FROM COLLABORATORE ORDER BY COGNOME, NOME", {}},
                                {"SELECT * FROM SOCIETA ORDER BY NOME", {}},
                                {"SELECT * FROM CONTATTO_GRID WHERE IDAZIENDA = ? ORDER BY DATACONTATTO DESC",
                                 key}});
        }
    }
    if (measure == "contact_search") {
        if (side == "tree") {
            QMainWindow main;
            auto* area = new QMdiArea;
            main.setCentralWidget(area);
            main.resize(1200, 800);
            main.show();
            CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                                     RUNTIME_CLASS(CRicercaContattiView));
            CDorvoDocument* document = tmpl.OpenDocumentFile();
            if (!document)
                bench::Fail(kName, QStringLiteral("no document"));
            document->SetDatabase(&db);
            tmpl.InitialUpdateFrame();
            auto* view = dynamic_cast<CRicercaContattiView*>(area->activeSubWindow()->widget());
            if (!view)
                bench::Fail(kName, QStringLiteral("no view"));
            QApplication::processEvents();
            t.restart();
            view->OnRefresh();
            if (view->GetList().GetItemCount() != a[3].toInt())
                bench::Fail(kName, QStringLiteral("rows %1").arg(view->GetList().GetItemCount()));
            view->GetList().viewport()->repaint();
            const double seconds = t.nsecsElapsed() / 1e9;
            std::printf("%.6f %ld\n", seconds, rssKb() - before);
            return 0;
        } else {
            bare(db,
                 {{"SELECT ID, DESCRIZIONE, DATACONTATTO, DATAPROSSIMOCONTATTO, PROBABILITA, PREVENTIVO, "
                   "IDCOLLABORATORE1, COGNOMECOLLABORATORE1, NOMECOLLABORATORE1, IDCOLLABORATORE2, "
                   "COGNOMECOLLABORATORE2, NOMECOLLABORATORE2, IDTIPOCONTATTO, ICONATIPOCONTATTO, "
                   "IDTIPOPROSSIMOCONTATTO, ICONATIPOPROSSIMOCONTATTO, IDAZIENDA, IDSOCIETA, RAGIONESOCIALE, "
                   "IDSTATOCONTATTO, IDAREACONTATTO, IDPERSONA FROM CONTATTO_GRID WHERE ( IDSOCIETA = ? ) "
                   "ORDER BY RAGIONESOCIALE",
                   {qlonglong(1)}}},
                 false, false, &t);
        }
    }
    if (measure == "selection_open") {
        const QString fragment = a[3];
        if (side == "tree") {
            CDlgSelezioneAzienda dlg(nullptr, &db);
            dlg.show();
            CAziendeTreeCtrl* tree = dlg.GetTree();
            if (tree->topLevelItem(0)->childCount() != 27)
                bench::Fail(kName, QStringLiteral("initials"));
            tree->viewport()->repaint();
            qobject_cast<QLineEdit*>(CDialogItem::Find(&dlg, 6362))->setText(fragment);
            qobject_cast<QPushButton*>(CDialogItem::Find(&dlg, 6365))->click();
            if (tree->GetSelectedItemType() != CAziendeTreeCtrl::TypeAzienda)
                bench::Fail(kName, QStringLiteral("no hit"));
            dlg.repaint();
        } else {
            // The initials whole, then the search statement's first row.
            bare(db,
                 {{"SELECT A.INIZIALE, COUNT(1) AS NUMERO FROM AZIENDA A GROUP BY INIZIALE ORDER BY INIZIALE",
                   {}},
                  {"SELECT A.ID, A.RAGIONESOCIALE FROM AZIENDA A WHERE  (UPPER(A.RAGIONESOCIALE) LIKE ? "
                   "ESCAPE '\\')  "
                   "ORDER BY A.RAGIONESOCIALE",
                   {QStringLiteral("%") + fragment.toUpper() + QStringLiteral("%")}}},
                 false, true);
        }
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    const long grown = rssKb() - before;
    std::printf("%.6f %ld\n", seconds, grown);
    return 0;
}

struct Best {
    double seconds = 1e9;
    long kb = 1L << 40;
};

void run(const QStringList& args, Best& best) {
    const QList<QByteArray> out = bench::RunChild(kName, args);
    best.seconds = std::min(best.seconds, out.value(0).toDouble());
    best.kb = std::min(best.kb, out.value(1).toLong());
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));
    const int partners = args.isEmpty() ? 100000 : std::max(1000, args[0].toInt());

    // A second argument keeps the run's folder (the database with its fixture) there.
    QTemporaryDir temporary;
    const QString folder = args.size() > 1 ? args[1] : temporary.path();
    QDir().mkpath(folder);
    struct Dir {
        QString p;
        QString path() const { return p; }
    } dir{folder};
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        bench::Fail(kName, "engine not prepared");
    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    QString error;
    if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &error))
        bench::Fail(kName, "database not made: " + error);
    QString initial, fragment;
    long region = 0, province = 0, zone = 0, cardPartner = 0, searchRegion = 0;
    const int kContacts = 50000;
    {
        CDatabase db;
        db.Open(params);
        std::fprintf(stderr, "%s: filling\n", kName);
        bench::MakePartnerFixture(kName, db, partners);
        // One person per partner, at its first site.
        db.ExecuteSQL(
            "INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDSEDE) SELECT MIN(S.ID), 'COGNOME ' || "
            "LPAD(MOD(S.IDAZIENDA * 7919, 1000003), 7, '0'), 'NOME', 1, MIN(S.ID) FROM SEDE S GROUP BY "
            "S.IDAZIENDA");
        {
            QSqlQuery q(db.Connection());
            q.exec("SELECT FIRST 1 INIZIALE FROM AZIENDA GROUP BY INIZIALE ORDER BY COUNT(*) DESC");
            q.next();
            initial = q.value(0).toString();
            // A fragment of a name in the middle of the partners: its digits and what precedes them.
            q.exec(QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = %1").arg(partners / 2));
            q.next();
            fragment = q.value(0).toString().mid(1, 9);
            q.exec("SELECT FIRST 1 ZP.ID, ZP.IDPROVINCIA, P.IDREGIONE FROM SEDE S JOIN ZONA_POSTALE ZP ON "
                   "ZP.ID = "
                   "S.IDZONAPOSTALE JOIN PROVINCIA P ON P.ID = ZP.IDPROVINCIA WHERE S.F_SPEDIZIONE = 0 GROUP "
                   "BY ZP.ID, "
                   "ZP.IDPROVINCIA, P.IDREGIONE ORDER BY COUNT(*) DESC");
            q.next();
            zone = q.value(0).toLongLong();
            province = q.value(1).toLongLong();
            region = q.value(2).toLongLong();
            // The partner search's region: the largest zone's, unless no customer of agent 1
            // named with kSearchFragment has a site there (the fixture's pattern leaves it
            // without one at small sizes); then the region with most of them.
            const QString hits = QStringLiteral(
                "SELECT P.IDREGIONE, COUNT(DISTINCT A.ID) FROM AZIENDA A JOIN AZIENDA_SCONTO AZS ON "
                "AZS.ID_AZIENDA = A.ID JOIN SEDE S ON S.IDAZIENDA = A.ID JOIN ZONA_POSTALE ZP ON ZP.ID = "
                "S.IDZONAPOSTALE JOIN PROVINCIA P ON P.ID = ZP.IDPROVINCIA WHERE A.F_TIPO_RAPPORTO IN (1, 3) "
                "AND AZS.ID_AGENTE = 1 AND UPPER(A.RAGIONESOCIALE) LIKE '%%1%' %2 GROUP BY P.IDREGIONE "
                "ORDER BY 2 DESC, 1");
            q.exec(hits.arg(kSearchFragment, QStringLiteral("AND P.IDREGIONE = %1").arg(region)));
            if (q.next()) {
                searchRegion = region;
            } else {
                q.exec(hits.arg(kSearchFragment, QString()));
                if (!q.next())
                    bench::Fail(kName, QStringLiteral("no partner for the partner search"));
                searchRegion = q.value(0).toLongLong();
            }
        }
        // The card's partner: 20 sites, 50 persons, 200 of the 50,000 contacts of company 1.
        for (const char* s :
             {"UPDATE OR INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'DITTA', 'DITTA SRL') "
              "MATCHING (ID)",
              "UPDATE OR INSERT INTO TIPO_CONTATTO (ID, NOME, ICONA) VALUES (1, 'Telefonata', 2) "
              "MATCHING (ID)",
              "UPDATE OR INSERT INTO Area_Contatto (ID, NOME) VALUES (1, 'Vendite') MATCHING (ID)",
              "UPDATE OR INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (1, 'Da fare') MATCHING (ID)"})
            db.ExecuteSQL(QString::fromLatin1(s));
        const long card = partners / 3;
        db.ExecuteSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 18) DO BEGIN "
                           "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE, F_PRIMARIA) VALUES "
                           "(%1 + :I, %2, MOD(:I * 13, 8000) + 1, 0, 0); I = I + 1; END END")
                .arg(2 * partners)
                .arg(card));
        db.ExecuteSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
                           "INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDSEDE) VALUES (%1 + :I, "
                           "'PERSONA ' || :I, 'NOME', 1, %2 + MOD(:I, 18) + 1); I = I + 1; END END")
                .arg(3 * partners)
                .arg(2 * partners));
        db.ExecuteSQL(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO CONTATTO (ID, DESCRIZIONE, DATACONTATTO, DATAPROSSIMOCONTATTO, DURATA, "
                "PROBABILITA, PREVENTIVO, IDCOLLABORATORE1, IDCOLLABORATORE2, IDTIPOCONTATTO, "
                "IDTIPOPROSSIMOCONTATTO, IDAZIENDA, IDSOCIETA, IDAREACONTATTO, IDSTATOCONTATTO) "
                "VALUES (:I, 'CONTATTO ' || :I, DATEADD(:I MINUTE TO TIMESTAMP '2026-01-01 08:00:00'), "
                "NULL, 10, MOD(:I, 110), 100.5, 1, 1, 1, 1, "
                "CASE WHEN :I <= 200 THEN %2 ELSE MOD(:I * 7, %3) + 1 END, 1, 1, 1); "
                "I = I + 1; END END")
                .arg(kContacts)
                .arg(card)
                .arg(partners));
        cardPartner = card;
        // Every statement closed before the connection, or the file stays attached.
        db.Close();
    }
    std::fprintf(stderr, "%s: filled; initial %s, zone %ld\n", kName, qPrintable(initial), zone);
    struct Measure {
        const char* name;
        QStringList extra;
        Best tree, bare;
    } measures[] = {
        {"tree_letter", {initial}, {}, {}},
        {"geotree_zone", {QString::number(region), QString::number(province), QString::number(zone)}, {}, {}},
        {"search_first_hit", {fragment}, {}, {}},
        {"persons_list", {}, {}, {}},
        {"selection_open", {fragment}, {}, {}},
        {"label_selection", {}, {}, {}},
        {"partner_search", {kSearchFragment, QString::number(searchRegion)}, {}, {}},
        {"partner_search_all", {}, {}, {}},
        {"card_open", {QString::number(cardPartner)}, {}, {}},
        {"contact_search", {QString::number(kContacts)}, {}, {}},
    };
    // BENCH_PARTNERS_ONLY="name,name": only those measures.
    const QStringList only = qEnvironmentVariable("BENCH_PARTNERS_ONLY").split(',', Qt::SkipEmptyParts);
    for (int round = 0; round < 5; ++round)
        for (Measure& m : measures) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(m.name)))
                continue;
            run(QStringList{m.name, "tree", params.path} + m.extra, m.tree);
            run(QStringList{m.name, "bare", params.path} + m.extra, m.bare);
        }
    for (const Measure& m : measures) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(m.name)))
            continue;
        std::printf("%s_tree_ms: %.1f\n", m.name, m.tree.seconds * 1000);
        std::printf("%s_bare_ms: %.1f\n", m.name, m.bare.seconds * 1000);
        std::printf("%s_tree_rss_kb: %ld\n", m.name, m.tree.kb);
        std::printf("%s_bare_rss_kb: %ld\n", m.name, m.bare.kb);
    }
    for (const Measure& m : measures) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(m.name)))
            continue;
        std::printf("%s_vs_bare: %.2f\n", m.name, m.tree.seconds / m.bare.seconds);
        if (QByteArray(m.name) == "tree_letter" || QByteArray(m.name) == "persons_list" ||
            QByteArray(m.name) == "selection_open" || QByteArray(m.name) == "label_selection")
            std::printf("%s_vs_bare_memory: %.2f\n", m.name,
                        double(m.tree.kb) / double(std::max(1L, m.bare.kb)));
    }
    return 0;
}
