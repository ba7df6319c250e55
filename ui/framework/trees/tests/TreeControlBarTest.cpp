/*
 * Exercises the command tree bar in a real host window: inserting by path, running actions by
 * mouse and keyboard, expanding, and the frame around the tree. The fixture registers a recording
 * action under the module and action names that the action() helper writes, so an executed leaf
 * ends up in CTestRecordingAction::s_runs and the tests compare that list. The shape of the tree
 * is compared as one line of text made by dump(). The recorder's list is static and shared by the
 * tests, so it is cleared in SetUp and again between the steps of a test.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/trees/CDorvoTreeControlBar.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/dialogs/CVaziVovaroThinFrame.h"
#include "framework/tests/CTestRecordingAction.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The name travels in the voce parameter, which dump() reads back and the click tests expect in
// the recorder; module and action must match the pair registered in SetUp.
QString action(const QString& name) {
    return "?module=barratest&action=registra&voce=" + name;
}

// The tree as text: "text" for a folder, "text=action" for a leaf, children in brackets.
QString dump(const CDorvoCommandTree* tree, const QTreeWidgetItem* parent = nullptr) {
    QStringList parts;
    // A null parent stands for the root level, so the same function prints the whole tree and, by
    // recursion, each branch. For a folder A with the leaf x carrying the name a it gives
    // "A(x=a)".
    for (QTreeWidgetItem* item : tree->Children(parent)) {
        QString text = item->text(0);
        // The action and the children are tested separately, since one item can have both: a leaf
        // reused as a folder prints as "A=a(x=b)".
        if (CDorvoTreeControlBar::HasAction(item))
            text += "=" + CDorvoActionString(CDorvoTreeControlBar::GetItemAction(item)).GetParam("voce");
        if (item->childCount())
            text += "(" + dump(tree, item) + ")";
        parts << text;
    }
    return parts.join(",");
}

class TreeControlBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this registration the action strings of the leaves would name a module that
        // nothing here provides, and the click tests would have no runs to compare.
        CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
            "barratest", "registra", RUNTIME_CLASS(CTestRecordingAction));
        CTestRecordingAction::s_runs.clear();
        m_host.resize(320, 240);
        m_bar = new CDorvoTreeControlBar(&m_host);
        ASSERT_TRUE(m_bar->Create(&m_host));
        // The bar is sized by hand because the host has no layout; the click tests need blank
        // space right of the labels and below the items.
        m_bar->resize(320, 240);
        m_host.show();
    }

    CDorvoCommandTree* tree() const { return m_bar->GetTreeCtrl(); }
    void click(const QPoint& at) { QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at); }
    // What a widget receives of a double click: press, release, press, double click, release.
    void doubleClick(const QPoint& at) {
        QWidget* viewport = tree()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // The centre of the hit rectangle lies on the label whatever the font or the indentation, so
    // the tests hold no fixed coordinates for it.
    QPoint onLabel(const QTreeWidgetItem* item) const { return tree()->ItemHitRect(item).center(); }

    QWidget m_host;
    CDorvoTreeControlBar* m_bar = nullptr;
};

} // namespace

TEST_F(TreeControlBarTest, PathsMakeFoldersOnTheWayAndAlwaysANewLeaf) {
    // Each row gives the inserts in order and the expected dump. In the row with A/B/x, A/y and
    // C/z the first path makes A and B, the second reuses A and puts y after B, and the third
    // makes a new root: "A(B(x=a),y=b),C(z=c)".
    const struct {
        QList<QPair<QString, QString>> inserts; // (name, path)
        QString tree;
    } cases[] = {
        {{{"a", "Anagrafiche/Clienti"}, {"b", "Anagrafiche/Fornitori"}}, "Anagrafiche(Clienti=a,Fornitori=b)"},
        {{{"a", "Clienti"}}, "Clienti=a"},
        {{{"a", "/Anagrafiche/Clienti"}}, "Anagrafiche(Clienti=a)"},
        {{{"a", "Anagrafiche/Clienti/"}}, "Anagrafiche(Clienti=a)"},
        {{{"a", "Anagrafiche//Clienti"}}, "Anagrafiche(Clienti=a)"},
        {{{"a", "Anagrafiche/Z"}}, "Anagrafiche(Z=a)"},
        {{{"a", "A/x"}, {"b", "A/x"}}, "A(x=a,x=b)"},
        {{{"a", ""}, {"b", "//"}}, "=a,=b"},
        {{{"a", "A/B/x"}, {"b", "A/y"}, {"c", "C/z"}}, "A(B(x=a),y=b),C(z=c)"},
        // A leaf of the same text is reused as the folder; the comparison is exact.
        {{{"a", "A"}, {"b", "A/x"}, {"c", "a/y"}}, "A=a(x=b),a(y=c)"},
    };
    for (const auto& c : cases) {
        // Folders left from the row before would be reused by the next one and change its result.
        tree()->clear();
        for (const auto& [name, path] : c.inserts)
            m_bar->InsertItem(action(name), path, 3, 4);
        EXPECT_EQ(dump(tree()), c.tree) << c.tree.toStdString();
    }

    // Images: folders 1 (0 when selected), leaves as given.
    tree()->clear();
    QTreeWidgetItem* leaf = m_bar->InsertItem(action("a"), "Anagrafiche/Clienti", 3, 4);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(leaf), 3);
    EXPECT_EQ(CDorvoCommandTree::GetItemSelectedImage(leaf), 4);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(leaf->parent()), 1);
    EXPECT_EQ(CDorvoCommandTree::GetItemSelectedImage(leaf->parent()), 0);
    EXPECT_FALSE(CDorvoTreeControlBar::HasAction(leaf->parent()));
    // Five images give the indexes 0 to 4, so the 3 and 4 passed for the leaf above are within the
    // list.
    EXPECT_EQ(tree()->GetImageList().size(), 5);

    // After a given item: a leaf without folder and the first folder go right after it.
    QTreeWidgetItem* first = tree()->topLevelItem(0);
    // Zeta goes last, giving Anagrafiche, Zeta. Beta is then put right after Anagrafiche, and
    // Gamma again right after Anagrafiche, which pushes Beta one place down: of two items inserted
    // after the same one, the later stands nearer to it.
    m_bar->InsertItem(action("b"), "Zeta", 2, 2);
    m_bar->InsertItem(action("c"), "Beta", 2, 2, nullptr, first);
    m_bar->InsertItem(action("d"), "Gamma/g", 2, 2, nullptr, first);
    EXPECT_EQ(dump(tree()), "Anagrafiche(Clienti=a),Gamma(g=d),Beta=c,Zeta=b");
}

TEST_F(TreeControlBarTest, AClickOrADoubleClickOnALeafRunsItsActionOnce) {
    QTreeWidgetItem* leaf = m_bar->InsertItem(action("clienti"), "Anagrafiche/Clienti", 2, 2);
    QTreeWidgetItem* folder = leaf->parent();
    m_bar->ExpandAllItems();
    // Pending events are handled first, so that the label positions read below belong to the
    // expanded tree as shown.
    QCoreApplication::processEvents();

    click(onLabel(leaf));
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"clienti"});

    CTestRecordingAction::s_runs.clear();
    // The sequence starts with a complete click, so an action started by the click and once more
    // by the double click would be recorded twice; one entry is expected.
    doubleClick(onLabel(leaf));
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"clienti"});

    // A folder, the blank space right of a label and the space below the items run nothing.
    CTestRecordingAction::s_runs.clear();
    click(onLabel(folder));
    const QRect label = tree()->ItemHitRect(leaf);
    // The clicks below land 20 pixels right of the label. If that point fell outside the viewport,
    // the empty result would prove nothing about blank space.
    ASSERT_LT(label.right() + 30, tree()->viewport()->width());
    click(QPoint(label.right() + 20, label.center().y()));
    click(QPoint(10, tree()->viewport()->height() - 5));
    doubleClick(QPoint(label.right() + 20, label.center().y()));
    doubleClick(QPoint(10, tree()->viewport()->height() - 5));
    doubleClick(onLabel(folder));
    EXPECT_TRUE(CTestRecordingAction::s_runs.isEmpty());
}

// A click beside a leaf's label chooses it; Enter then runs its action, on a folder nothing.
TEST_F(TreeControlBarTest, EnterRunsTheChosenLeaf) {
    QTreeWidgetItem* leaf = m_bar->InsertItem(action("clienti"), "Anagrafiche/Clienti", 2, 2);
    m_bar->ExpandAllItems();
    QCoreApplication::processEvents();
    // The key press below goes to the focus widget of the application, which exists only while a
    // window is active.
    QApplication::setActiveWindow(&m_host);
    const QRect label = tree()->ItemHitRect(leaf);
    click(QPoint(label.right() + 20, label.center().y()));
    EXPECT_TRUE(CTestRecordingAction::s_runs.isEmpty());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to whichever widget the click left with the focus, so this also checks that the
    // click brought the focus to a place where Enter reaches the tree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"clienti"});
    CTestRecordingAction::s_runs.clear();
    // The folder is made current directly, without a click, and the keypad's Enter is used this
    // time, so both Enter keys are covered.
    tree()->setCurrentItem(leaf->parent());
    QTest::keyClick(tree(), Qt::Key_Enter);
    EXPECT_TRUE(CTestRecordingAction::s_runs.isEmpty());
}

TEST_F(TreeControlBarTest, ExpandingOpensTheFirstRootOnly) {
    m_bar->InsertItem(action("x"), "A/x", 2, 2);
    // A already holds the leaf x as child 0, so the folder B becomes child 1. It must be open as
    // well, which shows that the expansion goes below the first level.
    m_bar->InsertItem(action("y"), "A/B/y", 2, 2);
    m_bar->InsertItem(action("z"), "C/z", 2, 2);
    m_bar->ExpandAllItems();
    QTreeWidgetItem* a = tree()->topLevelItem(0);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(a->child(1)->isExpanded()); // B
    EXPECT_FALSE(tree()->topLevelItem(1)->isExpanded());

    m_bar->ExpandAllItems(); // an empty tree is fine too
    // Clearing leaves no first root item, and the call after it must cope with that.
    tree()->clear();
    m_bar->ExpandAllItems();
}

TEST_F(TreeControlBarTest, TheTreeSitsInsideATwoPixelBorder) {
    QCoreApplication::processEvents();
    CVaziVovaroThinFrame* frame = m_bar->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetChild(), tree());
    EXPECT_EQ(frame->size(), m_bar->size());
    EXPECT_EQ(tree()->geometry(), frame->rect().adjusted(2, 2, -2, -2));
    frame->resize(150, 90);
    // Two pixels go on each side: 150 - 4 = 146 wide and 90 - 4 = 86 high. The resize shows that
    // the tree follows the frame after creation too.
    EXPECT_EQ(tree()->geometry(), QRect(2, 2, 146, 86));

    const QImage picture = frame->grab().toImage();
    // The outer pixel of the border has the dark colour and the inner one the button colour. The
    // samples are the corner, the second column at row 40 and the second row at column 75, half of
    // the 150 pixels of width.
    EXPECT_EQ(picture.pixel(0, 0), frame->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(picture.pixel(1, 40), frame->palette().color(QPalette::Button).rgb());
    EXPECT_EQ(picture.pixel(75, 1), frame->palette().color(QPalette::Button).rgb());

    frame->setFocus();
    EXPECT_EQ(frame->focusProxy(), tree());
    // The bar hands its focus to the tree.
    m_host.activateWindow();
    m_bar->setFocus();
    // The proxy is compared instead of the widget holding the focus, so the result does not depend
    // on the window really becoming active.
    EXPECT_EQ(m_bar->focusProxy(), tree());
}
