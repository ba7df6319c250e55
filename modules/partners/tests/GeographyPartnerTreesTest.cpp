// The partner trees by place and by place and sector, and their panes, over a small fixture
// of partners, sites and sectors in a private database.
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/tables/CDlgTreeGeografia.h"
#include "partners/tables/CDlgTreeGeografiaSettore.h"
#include "partners/tables/CGeografiaSettoreTreeCtrl.h"
#include "partners/tables/CGeografiaTreeCtrl.h"

#include "WhenShown.h"
#include "framework/tests/CFakePartnerEditorHost.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The fixture never inserts the region or the two provinces: their rows have to be in the database
// that TableFixture provides, with these ids.
constexpr int kAbruzzo = 13, kAquila = 66, kTeramo = 67;

// Five ordinary sites carry every count below: ALFA has two in Sulmona, BETA one in Avezzano and
// one in Atri, GAMMA one in Sulmona. That makes L'Aquila 4 and Teramo 1. A new site or partner
// here changes the expected labels of nearly all the tests.
class GeographyPartnerTrees : public TableFixture {
protected:
    void SetUp() override {
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'AVEZZANO', '67051', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'ATRI', '64032', 67)");
        sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'COMMERCIO')");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (10, 'ALIMENTARI', 1)");
        // IDSETTORE stays null, so GAMMA has a subsector but no sector.
        sql("INSERT INTO SOTTOSETTORE (ID, NOME) VALUES (11, 'VARIE')");
        // ALFA: two sites in Sulmona, no subsector.
        partner(1, "ALFA", 1, {1, 1});
        // BETA: one site in each province, subsector ALIMENTARI.
        partner(2, "BETA", 3, {2, 3}, 10);
        // SPED: a shipping address only.
        partner(3, "SPED", 1, {});
        // F_SPEDIZIONE = 1 keeps this site out of every count, since the tree queries ask for
        // S.F_SPEDIZIONE = 0. Sulmona therefore counts 3 sites, not 4.
        sql("INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE) VALUES (300, 3, 1, 1)");
        // GAMMA: a supplier in Sulmona, subsector VARIE (no sector), agent 5's.
        partner(4, "GAMMA", 2, {1}, 11);
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (5, 'ROSSI', 'ANNA')");
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (4, 5)");
    }
    // Each entry of zones becomes one ordinary site, so a repeated zone such as {1, 1} gives two
    // sites in the same place. A sottosettore of 0 is stored as NULL, not as a reference to id 0.
    void partner(int id, const char* name, int relation, const QList<int>& zones, int sottosettore = 0) {
        db().ExecuteSQL(QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, IDSOTTOSETTORE) "
                                       "VALUES (?, ?, ?, ?)"),
                        {id, name, relation, sottosettore ? QVariant(sottosettore) : QVariant()});
        for (int zone : zones)
            db().ExecuteSQL(QStringLiteral("INSERT INTO SEDE (IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE) VALUES (?, ?, 0)"),
                            {id, zone});
    }
    // Type and id are both needed, because ids repeat across levels: 1 is a zone, a sector and a
    // partner here. Only children already loaded are found, and the parent must not be null.
    static HTREEITEM child(CBaseTreeCtrl& tree, HTREEITEM parent, BYTE type, DWORD id) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (tree.GetItemType(parent->child(i)) == type && tree.GetItemId(parent->child(i)) == id)
                return parent->child(i);
        return nullptr;
    }
    // A null parent gives an empty list, so a branch that is missing fails the comparison of
    // labels instead of crashing.
    static QStringList labels(HTREEITEM parent) {
        QStringList out;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
    // Selects the node (type, id) under the parent; null when it is not there.
    static HTREEITEM open(CBaseTreeCtrl& tree, HTREEITEM parent, BYTE type, DWORD id) {
        // A null parent passes through as null, which lets a chain of open() calls run on after a
        // missing node.
        HTREEITEM item = parent ? child(tree, parent, type, id) : nullptr;
        // Selecting the node is what makes the tree load its children, so each level has to be
        // opened before the next one can be searched.
        if (item)
            tree.setCurrentItem(item);
        return item;
    }
    // The filters at the end of a level's statement.
    static void expectFilters(const CPartnerTreeQuery& q, int relation, long agent) {
        SCOPED_TRACE(q.Sql().toStdString());
        // Stops this helper before first() is called on an empty list; the calling test carries
        // on.
        ASSERT_FALSE(q.conditions.isEmpty());
        EXPECT_EQ(q.conditions.first(), QString("( S.F_SPEDIZIONE = 0 ) "));
        QStringList tail;
        QVariantList values;
        // Relation 0 means no filter. Otherwise partners of relation 3 match as well: asking for 2
        // binds 2 and 3, and finds both GAMMA (2) and BETA (3).
        if (relation) {
            tail << " ( ( A.F_TIPO_RAPPORTO = ? ) OR ( A.F_TIPO_RAPPORTO = ? ) )";
            values << relation << 3;
        }
        // The join to AZIENDA_SCONTO is expected only with an agent filter; -1 stands for no
        // agent.
        if (agent > 0) {
            tail << " ( AZS.ID_AGENTE = ? ) ";
            values << qlonglong(agent);
            EXPECT_TRUE(q.from.endsWith(" LEFT JOIN AZIENDA_SCONTO AZS ON A.ID = AZS.ID_AZIENDA "));
        } else {
            EXPECT_FALSE(q.from.contains("AZIENDA_SCONTO"));
        }
        // Compares only the end of the list, as the levels put their own conditions before the
        // filters. With relation 2 and agent 5 the last two conditions and the last three values
        // (2, 3, 5) are checked; with no filters both sides are empty.
        EXPECT_EQ(q.conditions.mid(q.conditions.size() - tail.size()), tail);
        EXPECT_EQ(q.params.mid(q.params.size() - values.size()), values);
    }
    // Call it before the action that opens the dialog, which is then ended with this result. The
    // id is captured by value so that the callback does not depend on this function still running.
    static void answer(int id) {
        whenShown<CDlgEliminaAzienda>([id](CDlgEliminaAzienda* dlg) { dlg->EndDialog(id); });
    }
};

TEST_F(GeographyPartnerTrees, GeographyCountsSitesAtEveryLevel) {
    CGeografiaTreeCtrl tree;
    QSignalSpy spy(&tree, &CGeografiaTreeBase::SelChanged);
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    tree.setCurrentItem(root);
    EXPECT_EQ(labels(root), QStringList{"ABRUZZO ( 5 )"}) << "only regions with sites";
    HTREEITEM abruzzo = open(tree, root, 2, kAbruzzo);
    EXPECT_EQ(labels(abruzzo), QStringList({"L'AQUILA ( 4 )", "TERAMO ( 1 )"}));
    HTREEITEM aquila = open(tree, abruzzo, 3, kAquila);
    // Zones come in name order, not id order. Sulmona's 3 are ALFA's two sites and GAMMA's one.
    EXPECT_EQ(labels(aquila), QStringList({"AVEZZANO [67051] ( 1 )", "SULMONA [67039] ( 3 )"}));
    HTREEITEM sulmona = open(tree, aquila, 4, 1);
    // The statement returns a row per site, with no grouping, so ALFA comes back twice; the tree
    // has to merge the rows into one node that shows the count 2.
    EXPECT_EQ(tree.GetLastQuery().Sql(),
              "SELECT A.ID, A.RAGIONESOCIALE  FROM SEDE S JOIN AZIENDA A ON S.IDAZIENDA = A.ID  WHERE "
              "( S.F_SPEDIZIONE = 0 )  AND ( S.IDZONAPOSTALE = ? )  ORDER BY A.RAGIONESOCIALE, A.ID");
    EXPECT_EQ(tree.GetLastQuery().params, QVariantList{qlonglong(1)});
    EXPECT_EQ(labels(sulmona), QStringList({"ALFA ( 2 )", "GAMMA ( 1 )"}));
    // Root, region, province and zone have all been selected by now, and none of them may emit
    // SelChanged.
    EXPECT_EQ(spy.count(), 0);
    tree.setCurrentItem(sulmona->child(0));
    tree.setCurrentItem(sulmona);
    tree.setCurrentItem(sulmona->child(0));
    EXPECT_EQ(spy.count(), 2) << "a partner each time, never a group";
}

TEST_F(GeographyPartnerTrees, EveryLevelBindsTheFilters) {
    // Expected counts follow from the sites: relation 1 takes ALFA 2 + BETA 2 = 4, relation 2
    // takes BETA 2 + GAMMA 1 = 3. Agent 5 has only GAMMA, a supplier, so relation 1 with agent 5
    // leaves nothing.
    const struct {
        int relation;
        long agent;
        QString region; // "" when the region is not there
    } cases[] = {
        {0, -1, "ABRUZZO ( 5 )"}, {1, -1, "ABRUZZO ( 4 )"}, {2, -1, "ABRUZZO ( 3 )"},
        {0, 5, "ABRUZZO ( 1 )"},  {1, 5, ""},               {2, 5, "ABRUZZO ( 1 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.relation << "/" << c.agent);
        CGeografiaTreeCtrl geo;
        CGeografiaSettoreTreeCtrl sector;
        for (CGeografiaTreeBase* tree : {static_cast<CGeografiaTreeBase*>(&geo), static_cast<CGeografiaTreeBase*>(&sector)}) {
            // The filters are set before Init, so the first level loaded already has to obey them.
            tree->SetClienteFornitore(c.relation);
            tree->SetIdAgente(c.agent);
            tree->Init(&db());
            HTREEITEM root = tree->topLevelItem(0);
            tree->setCurrentItem(root);
            expectFilters(tree->GetLastQuery(), c.relation, c.agent);
            // An absent region must compare with an empty list, not with a list holding one empty
            // string.
            EXPECT_EQ(labels(root), c.region.isEmpty() ? QStringList() : QStringList{c.region});
            HTREEITEM abruzzo = open(*tree, root, 2, kAbruzzo);
            // Skips to the other tree only; the search check after this loop still runs for the
            // case.
            if (!abruzzo)
                continue;
            expectFilters(tree->GetLastQuery(), c.relation, c.agent);
            HTREEITEM aquila = open(*tree, abruzzo, 3, kAquila);
            ASSERT_TRUE(aquila);
            expectFilters(tree->GetLastQuery(), c.relation, c.agent);
            // Down the first branch to the partners.
            HTREEITEM at = aquila;
            // Stops when the first child is a partner, so one loop serves both depths: one step
            // down (zone) in the first tree, two (sector, subsector) in the second. Each step
            // selects the node, which loads the children the condition looks at next.
            while (at->childCount() && !tree->GetItemLastLevelStatus(at->child(0))) {
                at = at->child(0);
                tree->setCurrentItem(at);
                expectFilters(tree->GetLastQuery(), c.relation, c.agent);
            }
        }
        // The search reads AZIENDA alone, with the same filters.
        geo.SetRagioneSociale("a");
        const CPartnerTreeQuery search = geo.SearchQuery();
        EXPECT_EQ(search.conditions.contains(" ( UPPER( A.RAGIONESOCIALE ) LIKE ? ESCAPE '\\' ) "), true);
        // The text "a" is bound in upper case between wildcards, to match the UPPER() on the
        // column.
        EXPECT_EQ(search.params.contains(QString("%A%")), true);
        EXPECT_EQ(search.from.startsWith("AZIENDA A"), true);
    }
}

TEST_F(GeographyPartnerTrees, SectorsGatherPartnersWithoutSubsectorUnderNone) {
    CGeografiaSettoreTreeCtrl tree;
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    tree.setCurrentItem(root);
    HTREEITEM abruzzo = open(tree, root, 2, kAbruzzo);
    HTREEITEM aquila = open(tree, abruzzo, 3, kAquila);
    // The group without a sector holds ALFA's two sites and GAMMA's one, since VARIE belongs to no
    // sector. Its id is 0, and it precedes COMMERCIO although the alphabet would put it after.
    EXPECT_EQ(labels(aquila), QStringList({"NESSUN SETTORE SPECIFICATO ( 3 )", "COMMERCIO ( 1 )"})) << "no name first";
    HTREEITEM none = open(tree, aquila, 4, 0);
    EXPECT_EQ(labels(none), QStringList({"NESSUN SOTTOSETTORE SPECIFICATO ( 2 )", "VARIE ( 1 )"}));
    HTREEITEM noneSub = open(tree, none, 5, 0);
    EXPECT_EQ(labels(noneSub), QStringList{"ALFA ( 2 )"});
    // The same subsector in two provinces, each with its own sites.
    HTREEITEM teramo = open(tree, abruzzo, 3, kTeramo);
    HTREEITEM commercio = open(tree, teramo, 4, 1);
    HTREEITEM alimentari = open(tree, commercio, 5, 10);
    EXPECT_EQ(labels(alimentari), QStringList{"BETA ( 1 )"});
    // Sector 1 exists under both provinces as separate nodes, so it is looked up again under
    // L'Aquila; there it counts BETA's Avezzano site, not the one in Atri.
    commercio = open(tree, aquila, 4, 1);
    EXPECT_EQ(labels(commercio), QStringList{"ALIMENTARI ( 1 )"});
    // The path through both "none" nodes.
    EXPECT_EQ(tree.InsertAzienda(1), 1);
    EXPECT_EQ(tree.GetSelectedItemId(), 1u);
    EXPECT_EQ(tree.GetSelectedItemType(), CGeografiaSettoreTreeCtrl::TypeAziendaSettore);
    // GAMMA's path is mixed: the "none" sector (0), then the real subsector VARIE (11).
    EXPECT_EQ(tree.SelectAzienda(4), 1);
    EXPECT_EQ(tree.currentItem()->parent()->text(0), QString("VARIE ( 1 )"));
}

TEST_F(GeographyPartnerTrees, SearchOpensThePathToEachHit) {
    CMessageBoxResponder responder;
    CGeografiaTreeCtrl tree;
    tree.Init(&db());
    tree.setCurrentItem(tree.topLevelItem(0));
    const struct {
        const char* text;
        QList<DWORD> reached; // the partner selected after each hit; 0: the path stops
    } cases[] = {
        {"a", {1, 2, 4}},   // ALFA, BETA, GAMMA
        {"sped", {0}},      // found, nowhere in the tree
        {"%", {}},          // itself only
        {"nessuno", {}},
    };
    for (const auto& c : cases) {
        // Ends the previous case's search and goes back to the root, so that a partner left
        // selected by an earlier hit cannot pass for a new one.
        tree.SearchStop();
        tree.setCurrentItem(tree.topLevelItem(0));
        tree.SetRagioneSociale(c.text);
        QList<DWORD> reached;
        // Every hit counts once per partner, not per site: BETA, with two sites, appears once for
        // "a". SPED gives a hit too, but with only a shipping address no partner node gets
        // selected, hence the 0.
        for (bool found = tree.Search(); found; found = tree.SearchNext())
            reached << (tree.GetSelectedItemType() == CGeografiaTreeCtrl::TypeAziendaGeografia ? tree.GetSelectedItemId() : 0);
        EXPECT_EQ(reached, c.reached) << c.text;
    }
    EXPECT_EQ(responder.Count(), 0);
    // After the last hit the tree keeps showing it.
    tree.SearchStop();
    tree.SetRagioneSociale("gamma");
    // SearchNext without a Search before it has to start the search itself. The second call finds
    // nothing more and must leave GAMMA selected.
    ASSERT_TRUE(tree.SearchNext());
    EXPECT_FALSE(tree.SearchNext());
    EXPECT_EQ(tree.GetSelectedItemId(), 4u);
}

TEST_F(GeographyPartnerTrees, ThePanesFilterLoadInsertAndDelete) {
    QWidget host;
    CMessageBoxResponder responder;
    CRequestReceiverSpy spy;
    // Both passes share one database, so the first must delete the partner it inserts, or the
    // second would not start from 5 sites again.
    for (bool bySector : {false, true}) {
        SCOPED_TRACE(bySector ? "geografia/settore" : "geografia");
        std::unique_ptr<CDlgTreeGeografiaBase> dlg;
        if (bySector)
            dlg = std::make_unique<CDlgTreeGeografiaSettore>(&host, &db());
        else
            dlg = std::make_unique<CDlgTreeGeografia>(&host, &db());
        dlg->Create(bySector ? 5502 : 5495, &host);
        CGeografiaTreeBase* tree = dlg->GetTree();
        HTREEITEM root = tree->topLevelItem(0);
        ASSERT_EQ(dlg->GetComboAgente()->count(), 2);
        EXPECT_EQ(dlg->GetComboClienteFornitore()->currentText(), QString("Ricerca TUTTI"));
        EXPECT_EQ(labels(root), QStringList{"ABRUZZO ( 5 )"});
        dlg->GetComboClienteFornitore()->setCurrentIndex(1);
        // Qt emits activated() only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand, after the index has changed.
        Q_EMIT dlg->GetComboClienteFornitore()->activated(1);
        // The combo index is not the relation code: index 1 gives 3 sites, which is the count for
        // relation 2 (BETA 2 + GAMMA 1).
        EXPECT_EQ(labels(tree->topLevelItem(0)), QStringList{"ABRUZZO ( 3 )"});
        dlg->GetComboClienteFornitore()->setCurrentIndex(2);
        Q_EMIT dlg->GetComboClienteFornitore()->activated(2);
        // The root is fetched again after the filter change, rather than relying on a pointer
        // taken before the reload.
        root = tree->topLevelItem(0);

        // Load all: down to the zones (subsectors), no partner selected, nothing posted.
        dlg->OnLoadAll();
        // Uses child() and not open(), because selecting a node would load it and hide whether
        // OnLoadAll had done so.
        HTREEITEM aquila = child(*tree, child(*tree, root, 2, kAbruzzo), 3, kAquila);
        ASSERT_TRUE(aquila);
        HTREEITEM deepest = bySector ? child(*tree, child(*tree, aquila, 4, 0), 5, 0) : child(*tree, aquila, 4, 1);
        ASSERT_TRUE(deepest);
        EXPECT_TRUE(tree->GetItemLoadStatus(deepest));
        EXPECT_EQ(labels(deepest), bySector ? QStringList{"ALFA ( 2 )"} : QStringList({"ALFA ( 2 )", "GAMMA ( 1 )"}));
        EXPECT_TRUE(spy.Take().isEmpty());

        // Delete with a province selected.
        tree->setCurrentItem(aquila);
        responder.Clear();
        dlg->OnAziendaDel();
        EXPECT_EQ(responder.LastText(), QString("Selezionare prima il soggetto che si desidera eliminare!"));

        // Insert: without a partner editor, then through one.
        responder.Clear();
        dlg->OnAziendaAdd();
        EXPECT_EQ(responder.LastText(), QString::fromUtf8("L'editor dei soggetti non è disponibile."));
        // A different id for each pass keeps the two inserted partners apart.
        const int id = bySector ? 21 : 20;
        {
            // The editor is available only inside this block. Its callback plays the user's part:
            // it stores the partner and returns the new id, which the pane must then find and
            // select in the tree.
            CFakePartnerEditorHost editor([&] {
                // Zone 1 and no subsector put the new partner beside ALFA in either tree.
                partner(id, bySector ? "DELTA BIS" : "DELTA", 0, {1});
                return long(id);
            });
            dlg->OnAziendaAdd();
        }
        EXPECT_EQ(tree->GetSelectedItemId(), DWORD(id));
        EXPECT_EQ(tree->GetSelectedItemType(), tree->TypeAzienda());
        const QList<CDorvoRequest> requests = spy.Take();
        // Take() also empties the spy, so the later checks see only what is posted after this
        // point.
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].GetInfo(), DWORD(id));

        // Delete it; double-click mode posts nothing on the selection that follows.
        dlg->SetSelectOnDblClick(1);
        // Has to be set up before OnAziendaDel, which waits for the confirmation dialog to be
        // answered.
        answer(IDOK);
        // Kept now because the deletion removes the current item, and its parent is needed
        // afterwards.
        HTREEITEM parent = tree->currentItem()->parent();
        dlg->OnAziendaDel();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AZIENDA WHERE ID = %1").arg(id)), 0);
        // What remains is ALFA alone by sector, ALFA and GAMMA by zone. The check is fatal because
        // child(0) is used next.
        ASSERT_EQ(parent->childCount(), bySector ? 1 : 2);
        tree->setCurrentItem(parent->child(0));
        // In this mode neither selecting a partner nor double-clicking a group posts a request;
        // only the double-click on the partner below does.
        Q_EMIT tree->itemDoubleClicked(parent, 0);
        EXPECT_TRUE(spy.Take().isEmpty());
        Q_EMIT tree->itemDoubleClicked(parent->child(0), 0);
        EXPECT_EQ(spy.Take().size(), 1);
    }
}

} // namespace
