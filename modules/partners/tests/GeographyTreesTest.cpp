// The postal-zone tree and the sector tree over a small fixture in a private database.
#include "partners/tables/CSettoreTreeCtrl.h"
#include "partners/tables/CZonaPostaleTreeCtrl.h"

#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Drives the two tree controls against the fixture's database and checks what they load, when they
// load it and what they signal. Selecting an item makes a tree read what lies below it, so the
// tests call Init, select the root, look up an item by its label and select that before they look
// at the next level. The zone tree reads one level per selection, while the sector tree reads
// sectors and subsectors together. The last test gives both trees a closed database to see a
// failed load reported, and then lets the sector tree load from the open one.
class GeographyTrees : public TableFixture {
protected:
    // The insertion order (SULMONA 67039, L'AQUILA 67100, AVEZZANO 67051) matches neither the
    // order by CAP nor the order by name, so a tree that ignored its sort string would fail.
    void SetUp() override {
        // Region 13 (Abruzzo) keeps its provinces; Molise (14) loses them, so it has none.
        sql("DELETE FROM PROVINCIA WHERE IDREGIONE = 14");
        // L'Aquila (66) gets three zones; Teramo (67) none.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        // The doubled quote is SQL's escape for one apostrophe: the stored name is L'AQUILA, the
        // same as its province's.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'L''AQUILA', '67100', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'AVEZZANO', '67051', 66)");
    }

    // Looks only at the direct children already in the tree, so the parent must have been selected
    // first. The first exact match on column 0 wins; without a match the test is marked failed but
    // runs on with a null item.
    static HTREEITEM child(CBaseTreeCtrl& tree, HTREEITEM parent, const QString& label) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == label)
                return parent->child(i);
        ADD_FAILURE() << "no item " << label.toStdString();
        return nullptr;
    }
    // Keeps the order shown in the tree, so comparing the list checks sorting as well as content.
    static QStringList labels(HTREEITEM parent) {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
};

// The sort string decides both the order and which part leads the label: the same zone reads
// "67039 - SULMONA" under CAP and "SULMONA - 67039" under NOME.
TEST_F(GeographyTrees, ZonesAreLabelledAndOrderedByTheSortString) {
    struct Case {
        const char* sort;
        QStringList zones;
    } cases[] = {
        {"CAP", {"67039 - SULMONA", "67051 - AVEZZANO", "67100 - L'AQUILA"}},
        {"NOME", {"AVEZZANO - 67051", "L'AQUILA - 67100", "SULMONA - 67039"}},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so no level read under the previous sort string is still
        // there.
        CZonaPostaleTreeCtrl tree;
        tree.SetItemSortString(c.sort);
        tree.Init(&db());
        HTREEITEM root = tree.topLevelItem(0);
        ASSERT_EQ(root->text(0), QString("Regioni"));
        tree.setCurrentItem(root);
        EXPECT_EQ(root->childCount(), 20) << "the seeded regions";
        EXPECT_EQ(root->child(0)->text(0), QString("ABRUZZO")) << "by name";
        HTREEITEM abruzzo = child(tree, root, "ABRUZZO");
        tree.setCurrentItem(abruzzo);
        // Provinces come by name under both sort strings; only the zone level follows the setting.
        EXPECT_EQ(labels(abruzzo), QStringList({"CHIETI", "L'AQUILA", "PESCARA", "TERAMO"}));
        HTREEITEM aquila = child(tree, abruzzo, "L'AQUILA");
        EXPECT_EQ(tree.GetItemId(aquila), 66u);
        tree.setCurrentItem(aquila);
        EXPECT_EQ(labels(aquila), c.zones) << c.sort;
        EXPECT_EQ(tree.GetItemType(aquila->child(0)), CZonaPostaleTreeCtrl::TypeZonaPostale);
    }
}

TEST_F(GeographyTrees, EmptyLevelsShowWithoutChildren) {
    CZonaPostaleTreeCtrl tree;
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    tree.setCurrentItem(root);
    HTREEITEM molise = child(tree, root, "MOLISE");
    tree.setCurrentItem(molise);
    EXPECT_EQ(molise->childCount(), 0);
    // The load status tells "read and found empty" from "not read yet", which a child count of 0
    // cannot.
    EXPECT_TRUE(tree.GetItemLoadStatus(molise));
    HTREEITEM abruzzo = child(tree, root, "ABRUZZO");
    tree.setCurrentItem(abruzzo);
    HTREEITEM teramo = child(tree, abruzzo, "TERAMO");
    tree.setCurrentItem(teramo);
    EXPECT_EQ(teramo->childCount(), 0);
    // Selecting again reads nothing twice.
    tree.setCurrentItem(abruzzo);
    // A second load that appended its rows would leave eight provinces here.
    EXPECT_EQ(abruzzo->childCount(), 4);
}

TEST_F(GeographyTrees, OnlyZonesReachTheOwnerEachTimeTheyAreSelected) {
    CZonaPostaleTreeCtrl tree;
    tree.Init(&db());
    QSignalSpy spy(&tree, &CZonaPostaleTreeCtrl::SelChanged);
    HTREEITEM root = tree.topLevelItem(0);
    tree.setCurrentItem(root);
    HTREEITEM abruzzo = child(tree, root, "ABRUZZO");
    tree.setCurrentItem(abruzzo);
    HTREEITEM aquila = child(tree, abruzzo, "L'AQUILA");
    tree.setCurrentItem(aquila);
    EXPECT_EQ(spy.count(), 0) << "root, region and province stay in the tree";
    HTREEITEM zone = aquila->child(0);
    tree.setCurrentItem(zone);
    // Qt reports no change when the current item is selected again, so the province is selected in
    // between to make the second visit to the zone count.
    tree.setCurrentItem(aquila);
    tree.setCurrentItem(zone);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<HTREEITEM>(), zone);
    // A zone is a leaf: selecting it signals the owner but never marks it as loaded.
    EXPECT_FALSE(tree.GetItemLoadStatus(zone));
    EXPECT_EQ(zone->childCount(), 0);
}

TEST_F(GeographyTrees, SectorTreeComesWhollyLoadedInOnePass) {
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (2, 'Servizi')");
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'Commercio')");
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (3, 'Vuoto')");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (10, 'Trasporti', 2)");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (11, 'Alimentari', 1)");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (12, 'Abbigliamento', 1)");
    CSettoreTreeCtrl tree;
    EXPECT_TRUE(tree.GetLoadOnSelect());
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    ASSERT_EQ(root->text(0), QString("Settori"));
    tree.setCurrentItem(root);
    ASSERT_TRUE(tree.GetItemLoadStatus(root));
    // A sector without subsectors is not listed (the list is of subsectors).
    EXPECT_EQ(labels(root), QStringList({"Commercio", "Servizi"}));
    HTREEITEM commercio = root->child(0);
    EXPECT_EQ(tree.GetItemId(commercio), 1u);
    EXPECT_EQ(labels(commercio), QStringList({"Abbigliamento", "Alimentari"}));
    // Subsector 12 comes before 11 because the order is by name, not by key.
    EXPECT_EQ(tree.GetItemId(commercio->child(0)), 12u);
    EXPECT_EQ(tree.GetItemType(commercio->child(0)), CSettoreTreeCtrl::TypeSottosettore);
    // These items were never selected, yet they already count as loaded, because selecting the
    // root filled both levels.
    for (HTREEITEM item : {commercio, commercio->child(0), root->child(1)->child(0)}) {
        EXPECT_TRUE(tree.GetItemLoadStatus(item));
        tree.setCurrentItem(item);
    }
    EXPECT_EQ(root->childCount(), 2) << "selecting a loaded item reads nothing more";
    EXPECT_EQ(commercio->childCount(), 2);
}

// Two sectors of the same name are two nodes, each with its own subsectors, whatever the
// subsectors' names.
TEST_F(GeographyTrees, SameNamedSectorsStayApart) {
    // Sorted by subsector name alone, the rows would alternate between the sectors: Banche (2),
    // Consulenza (1), Trasporti (2). Grouping by sector name would give one node and starting a
    // node at each change of sector would give three; the test wants two.
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'Servizi')");
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (2, 'Servizi')");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (10, 'Banche', 2)");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (11, 'Consulenza', 1)");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (12, 'Trasporti', 2)");
    CSettoreTreeCtrl tree;
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    tree.setCurrentItem(root);
    ASSERT_EQ(labels(root), QStringList({"Servizi", "Servizi"}));
    EXPECT_EQ(tree.GetItemId(root->child(0)), 1u);
    EXPECT_EQ(labels(root->child(0)), QStringList({"Consulenza"}));
    EXPECT_EQ(tree.GetItemId(root->child(1)), 2u);
    EXPECT_EQ(labels(root->child(1)), QStringList({"Banche", "Trasporti"}));
}

TEST_F(GeographyTrees, LoadErrorsAreShownAndTheRootTriesAgain) {
    CMessageBoxResponder responder;
    CDatabase closed; // every read on it fails
    QWidget owner;
    CSettoreTreeCtrl sectors(&owner);
    sectors.Init(&closed);
    HTREEITEM root = sectors.topLevelItem(0);
    sectors.setCurrentItem(root);
    // One message for Init and the selection together.
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Requests().at(0).caption, QString("ERRORE"));
    // The type also carries the button flags, so the mask leaves just the icon bits to compare.
    EXPECT_EQ(responder.Requests().at(0).type & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_EQ(responder.Requests().at(0).parent, &owner);
    // A failed load must leave the root unloaded, since that is what lets a later selection read
    // again.
    EXPECT_FALSE(sectors.GetItemLoadStatus(root));
    sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'Commercio')");
    sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (11, 'Alimentari', 1)");
    sectors.SetDatabase(&db());
    // The root is still the current item, so the selection has to be cleared before selecting it
    // can trigger a new load.
    sectors.setCurrentItem(nullptr);
    sectors.setCurrentItem(root);
    EXPECT_TRUE(sectors.GetItemLoadStatus(root));
    EXPECT_EQ(labels(root), QStringList({"Commercio"}));

    CZonaPostaleTreeCtrl zones;
    zones.Init(&closed);
    zones.setCurrentItem(zones.topLevelItem(0));
    // The count runs on from the sector tree: one failure there, none from its successful retry,
    // one here.
    EXPECT_EQ(responder.Count(), 2);
    EXPECT_EQ(responder.Requests().at(1).type & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_FALSE(zones.GetItemLoadStatus(zones.topLevelItem(0)));
}

} // namespace
