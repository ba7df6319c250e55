// The combo boxes: the item cells and answers of the plain combo, and the tree combo's
// paths, searches, invalid items, and the keys and clicks over its pop-up with the
// notices they post.
#include "ListTestSupport.h"

#include "controls/CExtComboBox.h"
#include "controls/CExtComboBoxTree.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

using Tree = CExtComboBoxTree;

namespace {

// Number of CountedFolder records alive. It is shared by the whole file, so a test that reads it
// sets it to 0 first.
int s_folders = 0;

// A record that counts itself, to see that the tree frees every one.
struct CountedFolder : Tree::CFolder {
    CountedFolder(const QString& name, DWORD data) : Tree::CFolder(0, 1, name, name, data) { ++s_folders; }
    // Overrides a virtual destructor, so a record deleted through a Tree::CFolder pointer is still
    // counted down.
    ~CountedFolder() override { --s_folders; }
};

// Every notice the box gives, in order.
struct Notices {
    std::vector<int> codes;
    explicit Notices(CExtComboBox* box) {
        // The lambda keeps this object's address, so a Notices must stay where it was built while
        // the box can still send. Notices sent before it was built are not seen.
        QObject::connect(box, &CExtComboBox::comboNotify, box, [this](int code) { codes.push_back(code); });
    }
    std::vector<int> Take() {
        // Notices are posted, not sent directly, so pending events have to run before the list is
        // complete. Handling them can also close the pop-up, so tests that check for an open tree
        // do so before calling Take.
        QApplication::processEvents();
        std::vector<int> taken;
        // Hands over the codes and leaves the list empty, so the next Take reports only what came
        // after this one.
        taken.swap(codes);
        return taken;
    }
};

} // namespace

TEST(CExtComboBox, ItemsCarryCellsAndADataWordAndNothingIsSelectedByItself) {
    CExtComboBox box;
    EXPECT_EQ(box.AddString(QStringLiteral("Alfa")), 0);
    EXPECT_EQ(box.AddString(QStringLiteral("Beta")), 1);
    EXPECT_EQ(box.InsertString(0, QStringLiteral("Zero")), 0);
    // A plain QComboBox selects its first item as soon as one is added; this box has to undo or
    // prevent that.
    EXPECT_EQ(box.GetCurSel(), CB_ERR) << "no item is selected until one is chosen";
    // Writing cell 2 of a one-cell item stretches it to three cells, with an empty cell 1 in
    // between. Inserting "Zero" at the top has moved "Alfa" to index 1.
    EXPECT_EQ(box.SetItemText(1, 2, QStringLiteral("C")), 1);
    EXPECT_EQ(box.GetItemCellCount(1), 3);
    EXPECT_EQ(S(box.GetItemText(1, 0)), "Alfa");
    EXPECT_EQ(S(box.GetItemText(1, 1)), "");
    EXPECT_EQ(S(box.GetItemText(1, 2)), "C");
    EXPECT_EQ(box.SetItemData(2, 42), 2);
    EXPECT_EQ(box.GetItemData(2), 42u);
    EXPECT_EQ(box.GetItemData(7), 0xFFFFFFFFu);
    QString text;
    EXPECT_EQ(box.GetLBText(2, text), 4);
    EXPECT_EQ(S(text), "Beta");
    EXPECT_EQ(box.GetLBText(3, text), CB_ERR);

    // FindString matches the start of the text and FindStringExact the whole of it, so "be" finds
    // "Beta" only in the first. Case does not matter, and an empty text finds nothing. The search
    // begins after the given index, so -1 starts at the top.
    EXPECT_EQ(box.FindString(-1, QStringLiteral("be")), 2);
    EXPECT_EQ(box.FindStringExact(-1, QStringLiteral("be")), CB_ERR);
    EXPECT_EQ(box.FindString(-1, QString()), CB_ERR);
    EXPECT_EQ(box.FindString(2, QStringLiteral("z")), 0) << "the search goes round to the top";
    EXPECT_EQ(box.SelectString(-1, QStringLiteral("AL")), 1);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.SelectString(-1, QStringLiteral("x")), CB_ERR);
    EXPECT_EQ(box.GetCurSel(), 1) << "a failed search keeps the selection";
    // An index out of range returns CB_ERR and also clears the selection, whereas a failed
    // SelectString leaves it alone.
    EXPECT_EQ(box.SetCurSel(9), CB_ERR);
    EXPECT_EQ(box.GetCurSel(), CB_ERR);
    // Returns the number of items left: three less one.
    EXPECT_EQ(box.DeleteString(0), 2);
    EXPECT_EQ(box.DeleteString(5), CB_ERR);
}

TEST(CExtComboBoxTree, PathsSearchesAndInvalidItems) {
    s_folders = 0;
    {
        // Lives in its own block, so that its destructor has run by the time the record count is
        // checked at the end of the test.
        Tree box;
        // The path is split at backslashes, missing parents are created, and the handle of the
        // last part is returned. Handles are greater than 0, which leaves 0 free for "top level"
        // or "nothing found".
        const Tree::HTREEITEM italia = box.AddString(QStringLiteral("Clienti\\Italia"));
        const Tree::HTREEITEM estero = box.AddString(QStringLiteral("Clienti\\Estero"));
        ASSERT_GT(italia, 0);
        ASSERT_GT(estero, 0);
        EXPECT_NE(italia, estero);
        Tree::CTreeCtrlFolder& tree = box.GetTreeCtrl();
        EXPECT_EQ(tree.topLevelItemCount(), 1) << "Clienti made once";
        const Tree::HTREEITEM clienti = tree.GetRootItem();
        EXPECT_EQ(tree.GetChildItem(clienti), italia);
        EXPECT_EQ(tree.GetNextSiblingItem(italia), estero);
        EXPECT_EQ(box.GetCount(), 3);
        // A closing separator adds no empty node: the path leads to the existing Clienti and the
        // count stays at 3.
        EXPECT_EQ(box.AddPath(QStringLiteral("Clienti\\")), clienti);
        EXPECT_EQ(box.AddPath(QStringLiteral("clienti")), clienti) << "paths compare without regard to case";
        EXPECT_EQ(box.GetCount(), 3);

        const Tree::HTREEITEM milano = box.AddPath(QStringLiteral("Fornitori\\Nord\\Milano"));
        const Tree::HTREEITEM torino = box.AddPath(QStringLiteral("Fornitori\\Nord\\Torino"));
        EXPECT_EQ(tree.GetNextSiblingItem(milano), torino);
        EXPECT_EQ(box.SetItemData(torino, 77), torino);
        const Tree::HTREEITEM nord = tree.GetParentItem(torino);
        const Tree::HTREEITEM fornitori = tree.GetParentItem(nord);

        // Run in the order written and matched by position with the expected array below, so a new
        // search needs its result at the same place there.
        const struct {
            const char* what;
            int found;
        } searches[] = {
            {"FindString cli", box.FindString(QStringLiteral("cli"))},
            {"FindStringExact cli", box.FindStringExact(QStringLiteral("cli"))},
            {"FindStringExact ESTERO", box.FindStringExact(QStringLiteral("ESTERO"))},
            {"FindStringExact torino", box.FindStringExact(QStringLiteral("torino"))},
            {"FindString no", box.FindString(QStringLiteral("no"))},
            {"FindString empty", box.FindString(QString())},
            {"FindItemData 77", box.FindItemData(0, 77)},
            {"FindItemData 77 under Clienti", box.FindItemData(clienti, 77)},
            {"FindItemData 77 under Nord", box.FindItemData(nord, 77)},
            {"FindItemData 0 under Fornitori", box.FindItemData(fornitori, 0)},
        };
        // A data search covers the start node and its subtree, and 0 as start means the whole
        // tree. So 77 is found under Nord but not under Clienti, and 0 under Fornitori finds
        // Fornitori itself, since a node made from a path has data 0.
        const int expected[] = {clienti, CB_ERR, estero, torino, nord,
                                CB_ERR,  torino, CB_ERR, torino, fornitori};
        for (size_t i = 0; i < std::size(searches); ++i)
            EXPECT_EQ(searches[i].found, expected[i]) << searches[i].what;

        EXPECT_EQ(box.GetCurSel(), CB_ERR);
        EXPECT_EQ(box.SelectItemData(77), torino);
        EXPECT_EQ(box.GetCurSel(), torino);
        EXPECT_EQ(S(box.GetSelectedPath()), "Fornitori\\Nord\\Torino");
        EXPECT_EQ(box.SelectString(-1, QStringLiteral("est")), estero);
        EXPECT_EQ(S(box.GetSelectedPath()), "Clienti\\Estero");
        // A failed SelectString gives 0 here, not CB_ERR as in the plain box, and the selection
        // stays.
        EXPECT_EQ(box.SelectString(-1, QStringLiteral("xyz")), 0);
        EXPECT_EQ(box.GetCurSel(), estero);
        EXPECT_EQ(box.SelectItemData(12345), 0);

        // Invalid items.
        QString text;
        EXPECT_EQ(box.GetLBText(torino, text), 6);
        EXPECT_EQ(S(text), "Torino");
        EXPECT_EQ(box.GetLBText(9999, text), CB_ERR);
        EXPECT_EQ(box.GetLBTextLen(CB_ERR), CB_ERR);
        EXPECT_EQ(box.GetItemData(9999), 0xFFFFFFFFu);
        EXPECT_EQ(box.SetItemData(9999, 1), CB_ERR);
        EXPECT_EQ(box.SetCurSel(9999), CB_ERR);
        // Unlike the plain box, the tree combo keeps its selection when SetCurSel is given an
        // invalid item.
        EXPECT_EQ(box.GetCurSel(), estero);
        EXPECT_EQ(box.DeleteString(9999), CB_ERR);
        EXPECT_EQ(box.AddString(QString()), CB_ERR);
        EXPECT_EQ(box.AddPath(QStringLiteral("\\")), 0);

        // Deleting a node takes its subtree; the current item with it.
        EXPECT_EQ(box.SetCurSel(milano), milano);
        // Returns the nodes left: seven less Nord, Milano and Torino makes 4. Milano was current,
        // so the selection is lost with it.
        EXPECT_EQ(box.DeleteString(nord), 4);
        EXPECT_EQ(box.GetCurSel(), CB_ERR);
        EXPECT_EQ(box.GetLBTextLen(milano), CB_ERR);

        // A null record adds no node and returns 0.
        EXPECT_EQ(box.AddFolder(nullptr, clienti), 0);
        const Tree::HTREEITEM own =
            box.AddFolder(std::make_unique<CountedFolder>(QStringLiteral("Mio"), 5), clienti);
        box.AddFolder(std::make_unique<CountedFolder>(QStringLiteral("Altro"), 6), own);
        EXPECT_EQ(s_folders, 2);
        EXPECT_EQ(box.FindItemData(0, 6), tree.GetChildItem(own));
        // Removes "Mio" and the "Altro" below it, so six nodes become four and both records are
        // freed.
        EXPECT_EQ(box.DeleteString(own), 4);
        EXPECT_EQ(s_folders, 0) << "a deleted node's records are freed";
        // Left in the tree on purpose, so that the destructor has a record to free when the block
        // ends.
        box.AddFolder(std::make_unique<CountedFolder>(QStringLiteral("Ultimo"), 7), 0);
        EXPECT_EQ(s_folders, 1);
    }
    EXPECT_EQ(s_folders, 0) << "the tree frees every record";

    Tree box;
    box.AddPath(QStringLiteral("A\\B"));
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetCurSel(), CB_ERR);
}

TEST(CExtComboBoxTree, KeysAndClicksOverThePopupPostTheirNotices) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new Tree;
    layout->addWidget(box);
    layout->addStretch();
    const Tree::HTREEITEM italia = box->AddPath(QStringLiteral("Clienti\\Italia"));
    const Tree::HTREEITEM estero = box->AddPath(QStringLiteral("Clienti\\Estero"));
    const Tree::HTREEITEM fornitori = box->AddPath(QStringLiteral("Fornitori"));
    Tree::CTreeCtrlFolder& tree = box->GetTreeCtrl();
    // Arrow keys move over visible nodes, so all are expanded. The order is then Clienti, Italia,
    // Estero, Fornitori.
    tree.expandAll();
    ASSERT_TRUE(ShowActive(window, 300, 300));
    box->setFocus();
    // Done before Notices connects, so the first Take starts with the opening of the pop-up.
    box->SetCurSel(italia);
    Notices notices(box);

    box->ShowDropDown(TRUE);
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(box->GetDroppedState(), TRUE);
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_DROPDOWN}));

    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(box->GetCurSel(), estero);
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELCHANGE}));
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(tree.isVisible()) << "the notices close it when they arrive";
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(box->GetCurSel(), estero);

    box->ShowDropDown(TRUE);
    // Discards CBN_DROPDOWN, so the next comparison holds just what the keys cause.
    notices.Take();
    QTest::keyClick(&tree, Qt::Key_Up);
    QTest::keyClick(&tree, Qt::Key_Escape);
    // Both keys go in before Take, so this also checks order: the move is reported first, then the
    // cancel, then the closing.
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(tree.isVisible());

    box->ShowDropDown(TRUE);
    notices.Take();
    QTest::keyClick(&tree, Qt::Key_Down, Qt::AltModifier);
    // Alt+Down on the open tree accepts like Return and does not move, so no CBN_SELCHANGE
    // appears.
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP}));

    // A click on a node chooses it and closes the tree at once.
    box->ShowDropDown(TRUE);
    notices.Take();
    const QRect at = tree.visualItemRect(tree.ItemOf(fornitori));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(box->GetCurSel(), fornitori);
    // For a click the change comes last, after the closing; with the arrow keys it is reported as
    // soon as the node changes.
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    // On its expand button a click chooses nothing.
    box->ShowDropDown(TRUE);
    notices.Take();
    const QRect clienti = tree.visualItemRect(tree.ItemOf(tree.GetRootItem()));
    // The item's rectangle starts right of its indentation, so 8 pixels left of it falls on the
    // expand button.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(clienti.left() - 8, clienti.center().y()));
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(box->GetCurSel(), fornitori);
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELENDCANCEL}));
    box->ShowDropDown(FALSE);
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_CLOSEUP}));

    // Keys on the closed box: Left and Right move as Up and Down; F4 and Alt+Down open it.
    tree.expandAll();
    box->setFocus();
    box->SetCurSel(estero);
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(box->GetCurSel(), italia);
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_SELCHANGE}));
    QTest::keyClick(box, Qt::Key_F4);
    EXPECT_TRUE(tree.isVisible());
    QTest::keyClick(box, Qt::Key_F4);
    EXPECT_FALSE(tree.isVisible());
    // F4 opens and closes without choosing, so neither CBN_SELENDOK nor CBN_SELENDCANCEL is given.
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(tree.isVisible());
    // A press outside the pop-up closes it.
    QTest::mousePress(&tree, Qt::LeftButton, Qt::NoModifier, QPoint(tree.width() + 20, tree.height() + 20));
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(notices.Take(), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
}
