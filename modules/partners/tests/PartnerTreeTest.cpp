// The partner tree over partners in a private database: initials and their counts, the
// statements and their bound values, searches, insertion and the notifications.
#include "partners/partners/CAziendeTreeCtrl.h"

#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Rows go in first and the tree is opened afterwards, because counts and labels come from queries
// run as nodes load. A row added later shows up only through a reload, InsertAzienda or the
// loading of a node that was still closed.
class PartnerTree : public TableFixture {
protected:
    // INIZIALE is left out on purpose: the database derives it from the name. The relation is 1, 2
    // or 3, where 3 passes the filter for 1 as well as the one for 2; 0 passes neither and is seen
    // only without a filter.
    void partner(int id, const QString& name, int relation = 1) {
        db().ExecuteSQL(QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (?, ?, ?)"),
                        {id, name, relation});
    }
    // UPDATE OR INSERT lets one agent be linked to several partners without a duplicate
    // COLLABORATORE row.
    void agent(int partnerId, int agentId) {
        db().ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (?, 'BIANCHI', "
                                       "'LUCA') MATCHING (ID)"),
                        {agentId});
        db().ExecuteSQL(QStringLiteral("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (?, ?)"),
                        {partnerId, agentId});
    }
    // Direct children in display order, so comparing two lists checks the sorting as well as the
    // content.
    static QStringList labels(HTREEITEM parent) {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
    // The '#' node is child 0 and the letters follow, so 'A' is 1, 'B' is 2 and 'Z' is 26. It
    // needs a loaded root, and c must be '#' or a capital from A to Z.
    static HTREEITEM initial(CAziendeTreeCtrl& tree, char c) {
        HTREEITEM root = tree.topLevelItem(0);
        return root->child(c == '#' ? 0 : c - 'A' + 1);
    }
    // The tree with its root loaded.
    void open(CAziendeTreeCtrl& tree) {
        // Filters a test wants in the first counts must be set before this, as a later change is
        // not seen until a reload.
        tree.Init(&db());
        tree.setCurrentItem(tree.topLevelItem(0));
    }
};

TEST_F(PartnerTree, AnEmptyDatabaseShowsTheRootAndAllInitialsAtZero) {
    CAziendeTreeCtrl tree;
    open(tree);
    HTREEITEM root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QString("Soggetti"));
    // Initials without partners are listed too, which gives 27 nodes whatever the data; the index
    // arithmetic of initial() relies on it.
    QStringList expected{"# (0)"};
    for (char c = 'A'; c <= 'Z'; ++c)
        expected << QStringLiteral("%1 (0)").arg(QLatin1Char(c));
    EXPECT_EQ(labels(root), expected);
    // An initial's item id is its character code, whereas a partner's is its database ID.
    EXPECT_EQ(tree.GetItemId(root->child(0)), DWORD('#'));
    EXPECT_EQ(tree.GetItemId(root->child(26)), DWORD('Z'));
}

TEST_F(PartnerTree, TheDatabaseKeepsTheInitialOnInsertAndRename) {
    // Only a first character from A to Z counts as an initial. A digit, a leading space, a
    // lowercase letter, an accented capital (the two escaped bytes are È in UTF-8) and an empty
    // name all fall under '#'.
    const struct {
        const char* name;
        const char* initial;
    } cases[] = {{"ROSSI SPA", "R"}, {"1 ALFA", "#"}, {" SPAZIO", "#"}, {"minuscola srl", "#"},
                 {"\xC3\x88PSILON", "#"}, {"", "#"}, {"ZETA", "Z"}};
    int id = 1;
    for (const auto& c : cases)
        partner(id++, QString::fromUtf8(c.name));
    // Restarting at 1 pairs each case with the ID it was inserted under.
    id = 1;
    for (const auto& c : cases)
        EXPECT_EQ(count(QStringLiteral("SELECT ASCII_VAL(INIZIALE) FROM AZIENDA WHERE ID = %1").arg(id++)),
                  long(c.initial[0]))
            << c.name;
    // A rename must move the partner both ways: ID 2 goes from '#' to B, and ID 1 from R to '#'
    // because the new name is lowercase.
    sql("UPDATE AZIENDA SET RAGIONESOCIALE = 'BETA' WHERE ID = 2");
    EXPECT_EQ(count("SELECT ASCII_VAL(INIZIALE) FROM AZIENDA WHERE ID = 2"), long('B'));
    sql("UPDATE AZIENDA SET RAGIONESOCIALE = 'beta' WHERE ID = 1");
    EXPECT_EQ(count("SELECT ASCII_VAL(INIZIALE) FROM AZIENDA WHERE ID = 1"), long('#'));

    CAziendeTreeCtrl tree;
    open(tree);
    // After the two renames IDs 1, 3, 4, 5 and 6 are under '#', ID 2 under B and ID 7 under Z.
    EXPECT_EQ(initial(tree, '#')->text(0), QString("# (5)"));
    EXPECT_EQ(initial(tree, 'B')->text(0), QString("B (1)"));
    EXPECT_EQ(initial(tree, 'Z')->text(0), QString("Z (1)"));
}

TEST_F(PartnerTree, EveryStatementBindsItsFilters) {
    // One partner for each relation value, all under A, so a single count shows what a filter lets
    // through. Only AMBO has an agent.
    partner(1, "ACME", 1);
    partner(2, "ALFA", 2);
    partner(3, "AMBO", 3);
    partner(4, "ARGO", 0);
    agent(3, 7);
    // An agent of -1 means no agent filter. Relation 1 keeps ACME (1) and AMBO (3), while ARGO (0)
    // appears only where the relation is not filtered.
    const struct {
        int relation;
        long agent;
        QString root;
        QStringList partners;
    } cases[] = {
        {0, -1, "A (4)", {"ACME", "ALFA", "AMBO", "ARGO"}},
        {1, -1, "A (2)", {"ACME", "AMBO"}},
        {2, -1, "A (2)", {"ALFA", "AMBO"}},
        {0, 7, "A (1)", {"AMBO"}},
        {1, 7, "A (1)", {"AMBO"}},
        {2, 7, "A (1)", {"AMBO"}},
    };
    const QString join = " LEFT JOIN AZIENDA_SCONTO AZS ON A.ID = AZS.ID_AZIENDA ";
    const QString relation = " ((A.F_TIPO_RAPPORTO = ?) OR (A.F_TIPO_RAPPORTO = ?))";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.relation << "/" << c.agent);
        CAziendeTreeCtrl tree;
        tree.SetClienteFornitore(c.relation);
        tree.SetIdAgente(c.agent);
        open(tree);
        QString from = "AZIENDA A" + (c.agent > 0 ? join : QString());
        QStringList conditions;
        QVariantList values;
        if (c.relation) {
            conditions << relation;
            // The relation is bound together with 3, so a partner that is both customer and
            // supplier passes either filter.
            values << c.relation << 3;
        }
        if (c.agent > 0) {
            conditions << " (AZS.ID_AGENTE = ?) ";
            values << qlonglong(c.agent);
        }
        const QString where = conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
        // This has to be read before an initial is selected, since that selection runs a query of
        // its own and replaces the last one.
        EXPECT_EQ(tree.GetLastQuery().Sql(),
                  "SELECT A.INIZIALE, COUNT(1) AS NUMERO FROM " + from + where + " GROUP BY INIZIALE ORDER BY INIZIALE");
        EXPECT_EQ(tree.GetLastQuery().params, values);
        EXPECT_EQ(initial(tree, 'A')->text(0), c.root);

        // Selecting the initial loads its partners. Its letter is bound first and the filters
        // follow in the root's order: relation 1 with agent 7 gives "A", 1, 3, 7.
        tree.setCurrentItem(initial(tree, 'A'));
        EXPECT_EQ(tree.GetLastQuery().Sql(), "SELECT A.ID, A.RAGIONESOCIALE FROM " + from + " WHERE " +
                                                 (QStringList{" (INIZIALE = ?) "} + conditions).join(" AND ") +
                                                 " ORDER BY A.RAGIONESOCIALE");
        EXPECT_EQ(tree.GetLastQuery().params, QVariantList{QString("A")} + values);
        EXPECT_EQ(labels(initial(tree, 'A')), c.partners);

        tree.SetRagioneSociale("a");
        const CPartnerTreeQuery search = tree.SearchQuery();
        QStringList searchConditions;
        QVariantList searchValues;
        if (c.relation) {
            searchConditions << relation;
            searchValues << c.relation << 3;
        }
        // In a search the name stands between relation and agent. Parameters are positional, so
        // for relation 1 and agent 7 the values must be 1, 3, "%A%", 7.
        searchConditions << " (UPPER(A.RAGIONESOCIALE) LIKE ? ESCAPE '\\') ";
        searchValues << QString("%A%");
        if (c.agent > 0) {
            searchConditions << " (AZS.ID_AGENTE = ?) ";
            searchValues << qlonglong(c.agent);
        }
        EXPECT_EQ(search.Sql(), "SELECT A.ID, A.RAGIONESOCIALE FROM " + from + " WHERE " +
                                    searchConditions.join(" AND ") + " ORDER BY A.RAGIONESOCIALE");
        EXPECT_EQ(search.params, searchValues);
    }
}

TEST_F(PartnerTree, SearchesMatchTypedTextLiterally) {
    partner(1, "L'ARTE SRL");
    partner(2, "100% BIO");
    partner(3, "1000 BIO");
    partner(4, "A_B SNC");
    partner(5, "AXB SNC");
    partner(6, "ROSSI SPA");
    // The near misses matter here: an unescaped "0%" would also find "1000 BIO", and "a_b" would
    // also find "AXB SNC". The apostrophe would break a statement that had the text pasted into
    // it.
    const struct {
        const char* text;
        QStringList hits;
    } cases[] = {
        {"l'arte", {"L'ARTE SRL"}},
        {"0%", {"100% BIO"}},
        {"a_b", {"A_B SNC"}},
        {"rossi", {"ROSSI SPA"}},
        {"'", {"L'ARTE SRL"}},
        {"nessuno", {}},
    };
    for (const auto& c : cases) {
        CAziendeTreeCtrl tree;
        open(tree);
        tree.SetRagioneSociale(QString::fromUtf8(c.text));
        QStringList hits;
        // Search selects the first hit and SearchNext the following ones until it returns false,
        // so the current item is read after each success.
        for (bool found = tree.Search(); found; found = tree.SearchNext())
            hits << tree.currentItem()->text(0);
        EXPECT_EQ(hits, c.hits) << c.text;
    }
}

TEST_F(PartnerTree, SearchNextWalksTheOpenSearchAndKeepsTheLastHit) {
    partner(1, "BETA UNO");
    partner(2, "BETA DUE", 2);
    partner(3, "ALFA BETA");
    CAziendeTreeCtrl tree;
    tree.SetClienteFornitore(1);
    open(tree);
    tree.SetRagioneSociale("beta");
    // Without a Search, SearchNext starts one.
    ASSERT_TRUE(tree.SearchNext());
    // Hits come by name, not by ID: ALFA BETA (3) precedes BETA UNO (1).
    EXPECT_EQ(tree.GetSelectedItemId(), 3u);
    ASSERT_TRUE(tree.SearchNext());
    EXPECT_EQ(tree.GetSelectedItemId(), 1u);
    EXPECT_FALSE(tree.SearchNext()) << "the supplier is filtered out";
    EXPECT_EQ(tree.GetSelectedItemId(), 1u);
    EXPECT_FALSE(tree.SearchNext());
    EXPECT_EQ(tree.GetSelectedItemId(), 1u);
    // SearchStop clears the criteria, not the filters.
    EXPECT_TRUE(tree.SearchStop());
    EXPECT_EQ(tree.GetClienteFornitore(), 1);
    // The name pattern is gone from the parameters, while the relation filter still binds 1 and 3.
    EXPECT_EQ(tree.SearchQuery().params, QVariantList({1, 3}));
    tree.SetId(2);
    EXPECT_FALSE(tree.Search()) << "the code of a supplier, customers only";
    tree.SetClienteFornitore(0);
    EXPECT_TRUE(tree.Search()) << "found, though the tree loaded with the old filter cannot show it";
    // Partner 2 has no node in the tree yet, so the selection stays on the previous hit until the
    // root is reloaded.
    EXPECT_EQ(tree.GetSelectedItemId(), 1u);
    tree.ReloadItem(tree.topLevelItem(0));
    EXPECT_TRUE(tree.Search());
    EXPECT_EQ(tree.GetSelectedItemId(), 2u);
}

TEST_F(PartnerTree, InsertAndSelectFindTheInitial) {
    partner(1, "BANCO");
    CAziendeTreeCtrl tree;
    open(tree);
    tree.setCurrentItem(initial(tree, 'B'));
    ASSERT_EQ(labels(initial(tree, 'B')), QStringList{"BANCO"});
    // A partner created after its initial was loaded.
    partner(2, "BAR SPORT");
    ASSERT_EQ(tree.InsertAzienda(2), 1);
    EXPECT_EQ(labels(initial(tree, 'B')), QStringList({"BANCO", "BAR SPORT"}));
    EXPECT_EQ(tree.GetSelectedItemId(), 2u);
    // One not loaded yet: the loading makes its node, no second one is added.
    partner(3, "CASA");
    ASSERT_EQ(tree.InsertAzienda(3), 1);
    EXPECT_EQ(labels(initial(tree, 'C')), QStringList{"CASA"});
    // The name begins with à, so it belongs under '#'. Partner 5 is stored before that initial is
    // loaded, and is therefore found without an insertion of its own.
    partner(4, QString::fromUtf8("\xC3\xA0 la carte"));
    partner(5, "9 MUSE");
    ASSERT_EQ(tree.InsertAzienda(4), 1);
    EXPECT_EQ(tree.SelectAzienda(5), 1);
    EXPECT_EQ(labels(initial(tree, '#')), QStringList({"9 MUSE", QString::fromUtf8("\xC3\xA0 la carte")}));
    // An ID absent from the database gives 0 from both calls.
    EXPECT_EQ(tree.SelectAzienda(99), 0);
    EXPECT_EQ(tree.InsertAzienda(99), 0);
}

TEST_F(PartnerTree, OnlyPartnerSelectionsReachTheOwner) {
    partner(1, "ALFA");
    partner(2, "ARCO");
    CAziendeTreeCtrl tree;
    // Connected before the tree opens, so a signal for the root's selection would be counted too.
    QSignalSpy spy(&tree, &CAziendeTreeCtrl::SelChanged);
    open(tree);
    HTREEITEM a = initial(tree, 'A');
    // Selecting A also loads its partners, which a->child() needs further down.
    tree.setCurrentItem(a);
    tree.setCurrentItem(initial(tree, 'B'));
    tree.setCurrentItem(a);
    EXPECT_EQ(spy.count(), 0) << "root and initials";
    tree.setCurrentItem(a->child(0));
    tree.setCurrentItem(a->child(1));
    tree.setCurrentItem(a->child(0));
    EXPECT_EQ(spy.count(), 3);
    // A relation change shows in the root's label at the reload.
    tree.SetClienteFornitore(2);
    tree.ReloadItem(tree.topLevelItem(0));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QString("Fornitori"));
    // Both partners have the default relation 1, so the supplier filter leaves none under A.
    EXPECT_EQ(initial(tree, 'A')->text(0), QString("A (0)"));
}

TEST_F(PartnerTree, ADatabaseErrorIsShownAndTheNodeStaysUsable) {
    CMessageBoxResponder responder;
    CAziendeTreeCtrl tree;
    open(tree);
    // Never opened, so every query on it fails.
    CDatabase closed;
    tree.SetDatabase(&closed);
    tree.ReloadItem(tree.topLevelItem(0));
    EXPECT_EQ(responder.Count(), 1);
    // The failed load still leaves the 27 initials and marks the root as loaded.
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 27);
    EXPECT_TRUE(tree.GetItemLoadStatus(tree.topLevelItem(0)));
    tree.SetRagioneSociale("A");
    EXPECT_FALSE(tree.Search());
    // The count is cumulative: one box for the reload and one for the search.
    EXPECT_EQ(responder.Count(), 2);
}

} // namespace
