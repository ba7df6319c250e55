// The ledger-account tree against bare Qt, in the same run, on an embedded database made from
// the shipped schema, a chart of 10,000 accounts (40 groupings of 250 accounts; every tenth
// account has 0 to 20 sub-accounts, 8,640 in all):
//   tree_open     the ledger-account window from showing it until its tree is painted with the
//                 chart's groupings (nothing below them read); bare: QSqlQuerys reading the same
//                 rows the window shows (the companies and the company's charts into two combo
//                 boxes, the groupings into a QTreeWidget under a root), shown until painted.
//   tree_expand   expanding the largest grouping (its accounts read); bare: a QSqlQuery reading
//                 the same accounts into QTreeWidgetItems under a node of a QTreeWidget.
//   treecombo     the warehouse-accounts tree combo filled with the chart's accounts,
//                 each under its parent; bare: a QSqlQuery reading the same rows into a
//                 QTreeWidget, parents found through a hash of their ids.
// Interleaved (each side first in turn), the best of each. Prints "name: value" lines, the
// ratios last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "accounting/ledger/CDlgConfigurazioneContiMagazzino.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "controls/CExtComboBoxTree.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_ledger";
// 40 groupings of 250 give 10,000 accounts without parent. In a grouping, 25 of them (K = 0, 10,
// ... 240) get K / 10 modulo 21 sub-accounts: 0 to 20 for the first 21, which is 210, then 0, 1, 2
// and 3, so 216. Over 40 groupings that is 8,640, and the tree combo should hold 18,640 accounts.
constexpr int kGroupings = 40;
constexpr int kAccountsPerGrouping = 250;
constexpr int kRuns = 5;
// The SQL in main writes this chart id as a literal 1, so the two must stay equal.
constexpr long kPiano = 1;


// The grouping with the most accounts without parent.
long largestGrouping(CDatabase& db) {
    // Counts only the accounts that expanding a grouping shows at first, those without parent.
    // Ties go to the lowest id; with 250 accounts in every grouping the answer here is grouping 1.
    QSqlQuery q(db.Connection());
    if (!q.exec("SELECT FIRST 1 ID_RAGGRUPPAMENTO FROM CONTO_DI_MASTRO WHERE ID_CONTO_PADRE IS NULL "
                "GROUP BY ID_RAGGRUPPAMENTO ORDER BY COUNT(*) DESC, ID_RAGGRUPPAMENTO") ||
        !q.next())
        bench::Fail(kName, QStringLiteral("no grouping"));
    return long(q.value(0).toLongLong());
}

// Measures the program's window and returns both times and the number of accounts read through the
// pointers. The window is built and told its company and chart before the clock starts, so the
// first time runs from show() to the painted tree. The second covers only the expansion.
void openTree(CDatabase& db, long grouping, double* open, double* expand, int* rows) {
    auto list = std::make_unique<CDlgListaContoDiMastro>(nullptr, &db);
    list->SetOperation(eOperationList);
    list->SetIdSocieta(1);
    list->SetIdPianoDeiConti(kPiano);
    list->resize(800, 600);
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(list->m_tree->viewport(), kName);
    list->show();
    watch.Wait();
    *open = timer.nsecsElapsed() / 1e9;
    // The first level below the root holds the groupings; the wanted one is found by its id and
    // not by its position.
    QTreeWidgetItem* root = list->m_tree->GetRootItem();
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (long(list->m_tree->GetItemId(root->child(i))) == grouping)
            node = root->child(i);
    // The node must still be empty: had its accounts been read with the window, the expansion
    // below would time nothing.
    if (!node || node->childCount() != 0)
        bench::Fail(kName, QStringLiteral("the grouping is missing or was read before it opened"));
    timer.restart();
    // The accounts are read during this call, since the clock is stopped and the children are
    // counted directly after it.
    node->setExpanded(true);
    *expand = timer.nsecsElapsed() / 1e9;
    *rows = node->childCount();
    // Destroys the window and handles what events remain, so neither falls into the other side's
    // time.
    list.reset();
    QApplication::processEvents();
}

// Does the same two steps as openTree with plain Qt and fills the same results, so that main can
// compare both times and row counts. Here too the main widget is created and sized before the
// clock starts.
void openBare(CDatabase& db, long grouping, double* open, double* expand, int* rows) {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->resize(800, 600);
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(tree->viewport(), kName);
    // The combo boxes are children of the tree, so they are painted with it and deleted with it.
    // Reading them is timed because the program's window fills its own two.
    auto* societa = new QComboBox(tree.get());
    auto* piani = new QComboBox(tree.get());
    QSqlQuery c(db.Connection());
    c.setForwardOnly(true);
    if (!c.exec("SELECT ID, NOME FROM SOCIETA ORDER BY NOME"))
        bench::Fail(kName, QStringLiteral("companies"));
    while (c.next())
        societa->addItem(c.value(1).toString(), c.value(0));
    c.prepare("SELECT ID, ANNO, DESCRIZIONE FROM PIANO_DEI_CONTI WHERE ID_SOCIETA = ? ORDER BY ANNO DESC");
    c.addBindValue(qlonglong(1));
    if (!c.exec())
        bench::Fail(kName, QStringLiteral("charts"));
    QString descrizione;
    while (c.next()) {
        piani->addItem(c.value(1).toString() + ' ' + c.value(2).toString(), c.value(0));
        descrizione = c.value(2).toString();
    }
    auto* root = new QTreeWidgetItem(tree.get(), QStringList(descrizione));
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    q.prepare(
        "SELECT ID, CODICE, DENOMINAZIONE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID_PIANO_DEI_CONTI = ? "
        "ORDER BY DENOMINAZIONE, CODICE");
    q.addBindValue(qlonglong(kPiano));
    if (!q.exec())
        bench::Fail(kName, QStringLiteral("groupings"));
    QTreeWidgetItem* node = nullptr;
    while (q.next()) {
        auto* item =
            new QTreeWidgetItem(root, QStringList(q.value(1).toString() + ' ' + q.value(2).toString()));
        // Keeps the id on the item, work that a usable tree has to do as well.
        item->setData(0, Qt::UserRole, q.value(0));
        // Remembers the grouping to expand while reading, so no search is needed later.
        if (q.value(0).toLongLong() == grouping)
            node = item;
    }
    // Without this only the root would be painted, and the groupings would be missing from the
    // measure.
    root->setExpanded(true);
    tree->show();
    watch.Wait();
    *open = timer.nsecsElapsed() / 1e9;
    if (!node)
        bench::Fail(kName, QStringLiteral("bare: the grouping is missing"));
    timer.restart();
    QSqlQuery a(db.Connection());
    a.setForwardOnly(true);
    // Leaves out the sub-accounts, so the count is that of the accounts directly below the
    // grouping. Preparing the statement is inside the timed part, as it runs once per expansion.
    a.prepare("SELECT ID, CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE (ID_RAGGRUPPAMENTO = ?) AND "
              "(ID_CONTO_PADRE IS NULL) ORDER BY DENOMINAZIONE, CODICE");
    a.addBindValue(qlonglong(grouping));
    if (!a.exec())
        bench::Fail(kName, QStringLiteral("accounts"));
    QList<QTreeWidgetItem*> items;
    while (a.next()) {
        // Items are made without a parent and handed over together by addChildren, so the tree
        // handles one insertion instead of 250. From then on the node owns them.
        auto* item = new QTreeWidgetItem(QStringList(a.value(1).toString() + ' ' + a.value(2).toString()));
        item->setData(0, Qt::UserRole, a.value(0));
        items << item;
    }
    node->addChildren(items);
    node->setExpanded(true);
    *expand = timer.nsecsElapsed() / 1e9;
    *rows = node->childCount();
    tree.reset();
    QApplication::processEvents();
}

// Times only the filling: the combo is never shown, and the clock is read before the nodes are
// counted and before the combo is destroyed. RiempiAlbero gets the chart and then company 1, the
// same two values the bare query binds.
double fillCombo(CDatabase& db, int* nodes) {
    CExtComboBoxTree combo;
    QElapsedTimer timer;
    timer.start();
    if (!CDlgConfigurazioneContiMagazzino::RiempiAlbero(&db, kPiano, 1, combo))
        bench::Fail(kName, QStringLiteral("tree combo"));
    const double took = timer.nsecsElapsed() / 1e9;
    *nodes = combo.GetCount();
    return took;
}

// Fills a tree that is never shown and returns the seconds taken. The rows are sorted by name, so
// a sub-account may come before its parent; they are therefore all kept first and placed in two
// passes.
double fillBare(CDatabase& db, int* nodes) {
    QTreeWidget tree;
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    // A missing parent is read as -1, so one test on the sign tells top-level accounts from
    // sub-accounts.
    q.prepare("SELECT ID, DENOMINAZIONE, COALESCE(CONTO_PADRE_ID, -1) FROM CONTO_DI_MASTRO_COMPLETO WHERE "
              "(PIANO_DEI_CONTI_ID = ?) AND (PIANO_DEI_CONTI_ID_SOCIETA = ?) ORDER BY DENOMINAZIONE, ID");
    q.addBindValue(qlonglong(kPiano));
    q.addBindValue(qlonglong(1));
    if (!q.exec())
        bench::Fail(kName, QStringLiteral("bare tree combo"));
    struct Row {
        qlonglong id;
        QString name;
        qlonglong parent;
    };
    std::vector<Row> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
    QHash<qlonglong, QTreeWidgetItem*> byId;
    // First pass: the accounts without parent become top-level items and are entered in the hash,
    // so every possible parent exists before the second pass looks for it.
    for (const Row& r : rows)
        if (r.parent <= 0) {
            auto* item = new QTreeWidgetItem(&tree, QStringList(r.name));
            item->setData(0, Qt::UserRole, r.id);
            byId.insert(r.id, item);
        }
    // Starts from the top-level accounts; the second pass adds one for each sub-account.
    int count = int(byId.size());
    for (const Row& r : rows)
        if (r.parent > 0) {
            // The hash holds only items of the first pass, which suits a chart two levels deep. An
            // unknown parent gives null, and the account then goes to the top level instead of
            // being lost from the count.
            QTreeWidgetItem* parent = byId.value(r.parent);
            auto* item = parent ? new QTreeWidgetItem(parent, QStringList(r.name))
                                : new QTreeWidgetItem(&tree, QStringList(r.name));
            item->setData(0, Qt::UserRole, r.id);
            ++count;
        }
    const double took = timer.nsecsElapsed() / 1e9;
    *nodes = count;
    return took;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin while it is constructed.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    // Rows are written after those they refer to: company, chart, grouping, account, and last the
    // sub-accounts, which carry their parent's id in P.
    bench::CompanyRow(kName, db);
    bench::Exec(
        kName, db,
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Grande', 2030, 1)");
    // Each grouping: 250 accounts; every tenth of them has 0, 1, ... 20 sub-accounts in turn.
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE K INTEGER; DECLARE S INTEGER; "
            "DECLARE J INTEGER; DECLARE ID INTEGER = 1; DECLARE P INTEGER; BEGIN "
            "WHILE (G <= %1) DO BEGIN "
            "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (:G, LPAD(:G, 2, '0'), 'Raggruppamento ' || LPAD(:G, 2, '0'), 1); "
            "K = 0; "
            "WHILE (K < %2) DO BEGIN "
            "P = ID; "
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, ECCEDENZA) VALUES (:ID, LPAD(:G, 2, '0') || '.' || LPAD(:K, 3, '0'), "
            "'Conto ' || :G || '.' || :K, 1, :G, 'P', 'D'); ID = ID + 1; "
            "S = IIF(MOD(:K, 10) = 0, MOD(:K / 10, 21), 0); J = 0; "
            "WHILE (J < S) DO BEGIN "
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, ECCEDENZA, ID_CONTO_PADRE) VALUES (:ID, LPAD(:G, 2, '0') || '.' || LPAD(:K, 3, '0') "
            "|| '.' || LPAD(:J, 2, '0'), 'Sottoconto ' || :G || '.' || :K || '.' || :J, 1, :G, 'P', 'D', "
            ":P); "
            "ID = ID + 1; J = J + 1; END "
            "K = K + 1; END "
            "G = G + 1; END END")
            .arg(kGroupings)
            .arg(kAccountsPerGrouping));
    const long grouping = largestGrouping(db);

    // Starting values no run can reach, so the first result is taken by min.
    double open = 1e300, expand = 1e300, bareOpen = 1e300, bareExpand = 1e300;
    int rows = 0, bareRows = 0;
    // Hold the times of a single run. Those of the warming call are overwritten by the first run
    // of the loop and never reach the best figures.
    double o, e, bo, be;
    openBare(db, grouping, &bo, &be, &bareRows); // warms the page cache
    for (int run = 0; run < kRuns; ++run) {
        // The run number decides which side goes first, so that neither always profits from pages
        // the other has just read.
        bench::InTurn(run, [&] { openBare(db, grouping, &bo, &be, &bareRows); },
                      [&] { openTree(db, grouping, &o, &e, &rows); });
        open = std::min(open, o);
        expand = std::min(expand, e);
        bareOpen = std::min(bareOpen, bo);
        bareExpand = std::min(bareExpand, be);
    }
    // The times are comparable only if both sides put the same number of accounts below the
    // grouping, and at least one.
    if (rows != bareRows || rows <= 0)
        bench::Fail(kName, QStringLiteral("the two sides read different accounts"));

    double combo = 1e300, bareCombo = 1e300;
    int nodes = 0, bareNodes = 0;
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bareCombo = std::min(bareCombo, fillBare(db, &bareNodes)); },
                      [&] { combo = std::min(combo, fillCombo(db, &nodes)); });
    }
    // The lower bound of 10,000 catches the case in which both sides agree on too few accounts;
    // the equality catches a sub-account that only one of them read.
    if (nodes < kGroupings * kAccountsPerGrouping || bareNodes != nodes)
        bench::Fail(kName, QStringLiteral("the tree combo lacks accounts"));

    std::printf("accounts: %d\n", nodes);
    std::printf("expanded_accounts: %d\n", rows);
    std::printf("tree_open_s: %.6f\n", open);
    std::printf("bare_open_s: %.6f\n", bareOpen);
    std::printf("tree_expand_s: %.6f\n", expand);
    std::printf("bare_expand_s: %.6f\n", bareExpand);
    std::printf("treecombo_s: %.6f\n", combo);
    std::printf("bare_treecombo_s: %.6f\n", bareCombo);
    // Each ratio divides the best program time by the best bare time, and the two may come from
    // different runs. A value of 1.000 means equal speed, and higher values mean the program is
    // slower.
    std::printf("tree_open_vs_bare: %.3f\n", open / bareOpen);
    std::printf("tree_expand_vs_bare: %.3f\n", expand / bareExpand);
    std::printf("treecombo_vs_bare: %.3f\n", combo / bareCombo);
    return 0;
}
