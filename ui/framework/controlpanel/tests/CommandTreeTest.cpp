/*
 * Tests the command windows from the mouse or key event to the posted request, the subtrees built
 * from database rows, and the button with its menu of actions. The window tests show a real tree
 * and read what arrives at a recording receiver, whose Take also empties it, so each check sees
 * only what came since the last one. The report tests fill a test database and compare the tree as
 * text. The menu tests answer a popup from a timer, because the click that opens it returns only
 * after it closes.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/controlpanel/CChildGestioni.h"
#include "framework/controlpanel/CChildTreeMain.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "framework/tests/CTestRecordingAction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "framework/tests/CRequestReceiverSpy.h"
#include <gtest/gtest.h>

namespace {

// The application's request receiver in these tests.
using CRecordingReceiver = CRequestReceiverSpy;

// A window that keeps every key that reaches it.
class CKeyRecordingHost : public QWidget {
public:
    // Holds the keys the child widgets let through; an empty list means that the tree kept them.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Takes plain numbers and casts them to the enums, so that a test can also build requests with
// section or operation 0.
CDorvoRequest request(int section, int operation, DWORD info = 0, DWORD info2 = 0, const QString& text = {}) {
    return CDorvoRequest(CDorvoRequest::eSection(section), CDorvoRequest::eOperation(operation), info, info2, text);
}

// The tree as text: "text" for an item without request, "text#info" for one with, children in brackets.
QString dump(const CDorvoCommandTree& tree, const QTreeWidgetItem* parent) {
    QStringList parts;
    for (QTreeWidgetItem* item : tree.Children(parent)) {
        QString text = item->text(0);
        if (CChildMain::DorvoTree_HasRequest(item))
            text += "#" + QString::number(CChildMain::DorvoTree_GetItemRequest(item).GetInfo());
        // A folder without children prints as its bare name, with no empty brackets.
        if (item->childCount())
            text += "(" + dump(tree, item) + ")";
        parts << text;
    }
    return parts.join(",");
}

// A command window like the program's: a folder with a leaf, filled in the load hook.
class CTestTreeWindow : public CChildTreeMain {
public:
    explicit CTestTreeWindow(QWidget* parent, CDatabase* database = nullptr)
        : CChildTreeMain(7000, parent, database) {}
    bool OnEventLoad() override {
        CChildTreeMain::OnEventLoad();
        QTreeWidgetItem* folder = m_wndTree->InsertItem("ANAGRAFICHE", kImageFolder, kImageFolderOpen, nullptr);
        m_leaf = m_wndTree->InsertItem("Clienti", 7, 7, folder);
        DorvoTree_SetItemRequest(m_leaf, request(5, 17, 3, 0, "clienti"));
        folder->setExpanded(true);
        // Comes after the request is attached, because the active mark is given to items that
        // carry one; the folder has none and stays unmarked.
        DorvoTree_SetActiveItemsImage(*m_wndTree);
        return true;
    }
    QTreeWidgetItem* m_leaf = nullptr;
};

// Shows a filled command window inside a host that records stray keys. The receiver is declared
// first and so destroyed last, after the host and the window in it.
class CommandTreeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(300, 300);
        m_window = new CTestTreeWindow(&m_host);
        ASSERT_TRUE(m_window->Create(7000, &m_host));
        m_window->resize(300, 300);
        m_host.show();
        // Lets the pending show and layout events run, since the tests take their click points
        // from the rectangles of items on screen.
        QCoreApplication::processEvents();
    }
    CDorvoCommandTree& tree() { return m_window->GetTreeCtrl(); }
    // Usable only while the item is shown: under a collapsed folder the rectangle is empty and its
    // centre is no point on the label.
    QPoint onLabel(const QTreeWidgetItem* item) { return tree().ItemHitRect(item).center(); }
    void click(const QPoint& at) { QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at); }

    CRecordingReceiver m_receiver;
    CKeyRecordingHost m_host;
    CTestTreeWindow* m_window = nullptr;
};

} // namespace

TEST(DorvoRequestTest, OnlyRequestsWithSectionAndOperationArePostedAsACopy) {
    CRecordingReceiver receiver;
    // Section and operation must both be non-zero. The first three cases lack one or both, and the
    // last also shows that the infos and the text arrive unchanged.
    const struct {
        CDorvoRequest request;
        bool posted;
    } cases[] = {
        {request(0, 54, 1), false},
        {request(13, 0, 1), false},
        {request(0, 0), false},
        {request(13, 54, 7, 2, "testo"), true},
    };
    for (const auto& c : cases) {
        CChildMain::SendDorvoRequest(&c.request);
        const QList<CDorvoRequest> received = receiver.Take();
        if (c.posted)
            EXPECT_EQ(received, QList<CDorvoRequest>{c.request});
        else
            EXPECT_TRUE(received.isEmpty());
    }
    // A null request is accepted and posts nothing.
    CChildMain::SendDorvoRequest(nullptr);
    EXPECT_TRUE(receiver.Take().isEmpty());

    // The copy is the receiver's: the sender's request may go at once.
    auto sent = std::make_unique<CDorvoRequest>(request(15, 149, 4, 17));
    CChildMain::SendDorvoRequest(sent.get());
    sent.reset();
    // value(0) gives a default request if nothing arrived, so the check does not index an empty
    // list.
    ASSERT_EQ(receiver.Take().value(0).GetInfo2(), 17u);
}

TEST(DorvoRequestTest, WithoutAReceiverNothingIsPosted) {
    // The request is valid, so the missing receiver is the only reason for the first Post to
    // return false.
    const CDorvoRequest valid = request(13, 54, 1);
    EXPECT_FALSE(CDorvoRequestEvent::Post(&valid));
    {
        CRecordingReceiver receiver;
        // The request is deliberately not taken, so it is still pending when the receiver is
        // destroyed at the end of the block.
        EXPECT_TRUE(CDorvoRequestEvent::Post(&valid));
    } // a receiver gone with a request pending frees it
    // The receiver's registration ends with its life. A pointer left behind would make later posts
    // go to a destroyed object.
    EXPECT_EQ(CDorvoRequestEvent::GetReceiver(), nullptr);
}

TEST_F(CommandTreeWindowTest, ClicksAndEnterSendTheItemsRequestOnce) {
    QTreeWidgetItem* leaf = m_window->m_leaf;
    QTreeWidgetItem* folder = leaf->parent();
    const CDorvoRequest expected = request(5, 17, 3, 0, "clienti");

    click(onLabel(leaf));
    EXPECT_EQ(m_receiver.Take(), QList<CDorvoRequest>{expected});
    EXPECT_EQ(CChildMain::DorvoTree_GetItemRequest(leaf), expected); // the tree keeps its own

    QWidget* viewport = tree().viewport();
    // One full click, then the press, double click and release of a second one. The first sends
    // the request and the rest add nothing, so the count is 1.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onLabel(leaf));
    QTest::mousePress(viewport, Qt::LeftButton, {}, onLabel(leaf));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onLabel(leaf));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onLabel(leaf));
    EXPECT_EQ(m_receiver.Take().size(), 1);

    // A folder and the blank space right of a label send nothing.
    click(onLabel(folder));
    const QRect label = tree().ItemHitRect(leaf);
    // 30 pixels past the label is still the leaf's row but outside its hit rectangle, so the point
    // tells a click on the row from a click on the item.
    click(QPoint(label.right() + 30, label.center().y()));
    EXPECT_TRUE(m_receiver.Take().isEmpty());

    // Enter sends the selected item's request and goes no further; without a selection it
    // sends nothing and is still kept from the tree and the window around.
    int activated = 0;
    // Counts the base tree's own activation signal; it stays 0 only if Enter is handled before the
    // base class sees it.
    QObject::connect(&tree(), &QTreeWidget::itemActivated, [&] { ++activated; });
    tree().setFocus();
    tree().setCurrentItem(leaf);
    QTest::keyClick(&tree(), Qt::Key_Return);
    EXPECT_EQ(m_receiver.Take(), QList<CDorvoRequest>{expected});
    // Clearing the selection leaves the leaf as the current item, so this shows that Enter goes by
    // the selection and not by the current item.
    tree().clearSelection();
    QTest::keyClick(&tree(), Qt::Key_Enter);
    EXPECT_TRUE(m_receiver.Take().isEmpty());
    EXPECT_EQ(activated, 0);
    EXPECT_TRUE(m_host.keys.isEmpty());
}

// A click on a leaf's row (beside its label: no command) then Enter opens the leaf: the click
// gave the tree the keyboard and chose the leaf.
TEST_F(CommandTreeWindowTest, AClickOnALeafThenEnterOpensIt) {
    // Keyboard focus needs an active window; without this focusWidget could be null whatever the
    // click did.
    QApplication::setActiveWindow(&m_host);
    const QRect label = tree().ItemHitRect(m_window->m_leaf);
    click(QPoint(label.right() + 30, label.center().y()));
    EXPECT_TRUE(m_receiver.Take().isEmpty());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to whichever widget has the focus, not to the tree by name, so the test fails
    // if the click did not move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_receiver.Take().size(), 1);
}

// A window that counts the mouse presses, double clicks and releases it gets.
class CClickCounter : public QWidget {
public:
    using QWidget::QWidget;
    // The handlers only count and do not call the base class, which would pass the events on to
    // the parent.
    int presses = 0, doubleClicks = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// A double click on a leaf opens it once: its second click does not reach the window the first
// one opened under the pointer; a later click there, or one farther away, does.
TEST_F(CommandTreeWindowTest, TheSecondClickOfADoubleClickStaysWithTheTree) {
    const QPoint at = onLabel(m_window->m_leaf);
    click(at);
    EXPECT_EQ(m_receiver.Take().size(), 1);
    // A child of the host that lives on the stack: it is destroyed when the test body ends, before
    // the host would delete its children.
    CClickCounter opened(&m_host);
    opened.setGeometry(m_host.rect());
    opened.show();
    opened.raise();
    // The tree's viewport and the covering window have different origins, so the point is carried
    // over through screen coordinates to stay under the same pointer position.
    const QPoint there = opened.mapFromGlobal(tree().viewport()->mapToGlobal(at));
    QTest::mousePress(&opened, Qt::LeftButton, {}, there);
    QTest::mouseDClick(&opened, Qt::LeftButton, {}, there);
    QTest::mouseRelease(&opened, Qt::LeftButton, {}, there);
    // The sum covers all three events. A lone release or double click getting through would
    // already be a stray click for the new window.
    EXPECT_EQ(opened.presses + opened.doubleClicks + opened.releases, 0);
    EXPECT_TRUE(m_receiver.Take().isEmpty());
    // The next click is the window's.
    QTest::mouseClick(&opened, Qt::LeftButton, {}, there);
    // The release above ended the double click, so this press is delivered without any waiting.
    EXPECT_EQ(opened.presses, 1);

    // A click far from the command's goes through at once.
    opened.hide();
    click(at);
    EXPECT_EQ(m_receiver.Take().size(), 1);
    opened.show();
    opened.raise();
    // The command was just run again, so a second click is expected near its point. This one lies
    // 40 pixels off in both directions and is delivered, taking the count from 1 to 2.
    QTest::mouseClick(&opened, Qt::LeftButton, {}, there + QPoint(40, 40));
    EXPECT_EQ(opened.presses, 2);
}

TEST_F(CommandTreeWindowTest, ItemsWithRequestsAreMarkedAndLoseTheirRequestsWithTheWindow) {
    QTreeWidgetItem* leaf = m_window->m_leaf;
    EXPECT_EQ(CDorvoCommandTree::GetItemState(leaf), CChildMain::kStateActive);
    EXPECT_EQ(CDorvoCommandTree::GetItemState(leaf->parent()), 0);
    // Items refer to these lists by index, the leaf to image 7 for example, so a shorter strip
    // would leave some items without a picture.
    EXPECT_EQ(tree().GetImageList().size(), 17);
    EXPECT_EQ(tree().GetStateImageList().size(), 2);
    EXPECT_EQ(m_window->GetBackgroundColor(), QColor(235, 240, 235));

    // Removes the requests but keeps the items: the leaf is still read and clicked below.
    CChildMain::DorvoTree_DestroyItems(tree());
    EXPECT_FALSE(CChildMain::DorvoTree_HasRequest(leaf));
    click(onLabel(leaf));
    EXPECT_TRUE(m_receiver.Take().isEmpty());
    // Marking again under the folder finds no request on the leaf, which ends with state 0, no
    // mark.
    CChildMain::DorvoTree_SetActiveItemsImage(tree(), leaf->parent());
    EXPECT_EQ(CDorvoCommandTree::GetItemState(leaf), 0);
}

namespace {

// Works on the tree's contents only: the window is neither created nor shown, and the tree is set
// up by DorvoTree_Initialize directly. The database is declared before the window that uses it and
// so outlives it.
class ReportItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = std::make_unique<CTestTreeWindow>(nullptr, &m_db.db());
        m_window->DorvoTree_Initialize(tree());
        m_folder = tree().InsertItem("STATISTICHE E RAPPORTI", CChildMain::kImageFolder,
                                     CChildMain::kImageFolderOpen, nullptr);
    }
    CDorvoCommandTree& tree() { return m_window->GetTreeCtrl(); }
    // Adds one report and a link row for each module; the defaults make it active and in the
    // category that the subtree shows.
    void report(int number, const QString& path, const QList<int>& modules, int active = 1,
                const QString& category = "statistiche") {
        m_db.db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, F_ATTIVA) VALUES (?, ?, ?, ?)",
                             {number, category, path, active});
        for (int module : modules)
            m_db.db().ExecuteSQL("INSERT INTO INFO_STAMPA_MODULO (NUMERO, ID_MODULO) VALUES (?, ?)", {number, module});
    }
    void transfer(int number, const QString& description, int active, const QList<int>& modules) {
        // In place of a transfer a new database carries under that number.
        m_db.db().ExecuteSQL("DELETE FROM ESPORTAZIONE WHERE NUMERO = ?", {number});
        m_db.db().ExecuteSQL("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (?, ?, ?)",
                             {number, description, active});
        for (int module : modules)
            m_db.db().ExecuteSQL("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (?, ?)",
                                 {number, module});
    }
    // Starts at the folder's children, so the folder's own name is not in the text.
    QString folderDump() { return dump(tree(), m_folder); }

    CTestDatabase m_db;
    std::unique_ptr<CTestTreeWindow> m_window;
    QTreeWidgetItem* m_folder = nullptr;
};

} // namespace

TEST_F(ReportItemsTest, ReportsOfTheModuleMakeASortedSubtree) {
    report(1, "Vendite", {17});           // a report, then a folder of the same name
    report(2, "Vendite/Mensili/Riepilogo", {17});
    report(3, "Vendite/Annuali/Riepilogo", {17});
    report(4, "Giacenze", {17});
    report(5, "Giacenze", {17});          // the same path: the first number stays
    report(6, "", {17});                  // no path: nothing
    report(7, "Inattivo", {17}, 0);       // inactive
    report(8, "Documento", {17}, 1, "documenti");
    report(9, "Altro modulo", {18});
    report(10, "Acquisti/Fornitori", {17, 18});
    report(11, "vendite", {17});          // the comparison is exact: "V" sorts before "v"

    // The path is split at "/": the last part is the report, those before it are folders. On each
    // level folders come first, then reports, each group sorted by name. Six of the eleven reports
    // appear: 5 repeats the path of 4, 6 has no path, 7 is inactive, 8 has another category and 9
    // another module.
    m_window->DorvoTree_AddReportItems(tree(), m_folder, "17");
    EXPECT_EQ(folderDump(), "Acquisti(Fornitori#10),Vendite(Annuali(Riepilogo#3),Mensili(Riepilogo#2)),"
                            "Giacenze#4,Vendite#1,vendite#11");

    // Another module merges in: its reports take their sorted places, shared ones stay once.
    m_window->DorvoTree_AddReportItems(tree(), m_folder, "18");
    // Only report 9 is new. Report 10 is linked to both modules and was already there.
    EXPECT_EQ(folderDump(), "Acquisti(Fornitori#10),Vendite(Annuali(Riepilogo#3),Mensili(Riepilogo#2)),"
                            "Altro modulo#9,Giacenze#4,Vendite#1,vendite#11");
    m_window->DorvoTree_AddReportItems(tree(), m_folder, "diciassette"); // no module code: nothing
    m_window->DorvoTree_AddReportItems(tree(), m_folder, "17 OR 1=1");

    QTreeWidgetItem* acquisti = m_folder->child(0);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(acquisti), CChildMain::kImageFolder);
    EXPECT_EQ(CDorvoCommandTree::GetItemSelectedImage(acquisti), CChildMain::kImageFolderOpen);
    QTreeWidgetItem* fornitori = acquisti->child(0);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(fornitori), CChildMain::kImageReport);
    EXPECT_EQ(CDorvoCommandTree::GetItemSelectedImage(fornitori), CChildMain::kImageReport);
    // A report's request carries its number as the first info, here 10 for "Acquisti/Fornitori".
    EXPECT_EQ(CChildMain::DorvoTree_GetItemRequest(fornitori), request(13, 54, 10));
}

TEST_F(ReportItemsTest, ADatabaseErrorIsShownAndTheItemsSoFarStay) {
    for (int n = 1; n <= 5; ++n)
        report(n, "Rapporto " + QString::number(n), {17});
    // Links whose reading fails at the fourth report.
    m_db.db().ExecuteSQL("DROP TABLE INFO_STAMPA_MODULO");
    // The expression gives 17 for every number but 4: for report 1 it is 17 * -3 / -3 = 17, while
    // report 4 divides by zero. The query therefore starts well and fails while its rows are being
    // read.
    m_db.db().ExecuteSQL("CREATE VIEW INFO_STAMPA_MODULO (NUMERO, ID_MODULO) AS "
                         "SELECT NUMERO, 17 * (NUMERO - 4) / (NUMERO - 4) "
                         "FROM INFO_STAMPA");
    // Must exist before the call, as it answers and counts the message box that the error opens.
    CMessageBoxResponder responder;
    m_window->DorvoTree_AddReportItems(tree(), m_folder, "17");
    ASSERT_EQ(responder.Count(), 1);
    // The three rows read before the error keep their items; report 5, after the failing row, is
    // never reached.
    EXPECT_EQ(folderDump(), "Rapporto 1#1,Rapporto 2#2,Rapporto 3#3");
}

TEST_F(ReportItemsTest, TransfersOfTheModuleGoInOneFolderOnlyWhenActive) {
    m_db.db().ExecuteSQL("UPDATE MODULO SET DESCRIZIONE = 'Magazzino' WHERE ID = 17");
    // Without its row module 18 has no description, so its folder is named by the code.
    m_db.db().ExecuteSQL("DELETE FROM MODULO WHERE ID = 18");
    transfer(1, "Import listini", 1, {17});
    transfer(2, "Export clienti", 1, {17, 18});
    transfer(3, "Export spento", 0, {17, 19});
    transfer(4, "Altro", 1, {20});

    m_window->DorvoTree_AddExchangeItems(tree(), m_folder, "17", 4);
    m_window->DorvoTree_AddExchangeItems(tree(), m_folder, "18", 0); // no name: the code
    m_window->DorvoTree_AddExchangeItems(tree(), m_folder, "19", 0); // only an inactive one
    m_window->DorvoTree_AddExchangeItems(tree(), m_folder, "21", 0); // none
    // A folder appears only if it has something to hold: module 19 has just the inactive transfer
    // 3 and module 21 has none. Transfer 2 belongs to two modules and is listed under both.
    EXPECT_EQ(folderDump(), "Trasferimenti dati per Magazzino(Export clienti#2,Import listini#1),"
                            "Trasferimenti dati per 18(Export clienti#2)");
    QTreeWidgetItem* folder = m_folder->child(0);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(folder), CChildMain::kImageFolder);
    EXPECT_EQ(CDorvoCommandTree::GetItemSelectedImage(folder), CChildMain::kImageFolderOpen);
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(folder->child(0)), CChildMain::kImageTransfer);
    // The second child is "Import listini", sorted after "Export clienti". Its request holds the
    // transfer's number, 1, and then the 4 passed to DorvoTree_AddExchangeItems.
    EXPECT_EQ(CChildMain::DorvoTree_GetItemRequest(folder->child(1)), request(15, 149, 1, 4));

    m_db.db().ExecuteSQL("DROP TABLE ESPORTAZIONE_MODULO");
    CMessageBoxResponder responder;
    m_window->DorvoTree_AddExchangeItems(tree(), m_folder, "17", 4);
    EXPECT_EQ(responder.Count(), 1);
    // The failed query shows one message and leaves the two folders from before, with no empty
    // third one.
    EXPECT_EQ(m_folder->childCount(), 2);
}

namespace {

class ChildGestioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the action strings of the menu items resolve to an action that records its run
        // instead of opening anything.
        CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
            "gestionitest", "registra", RUNTIME_CLASS(CTestRecordingAction));
        // The list is static and shared by the tests, so runs of an earlier test must not be
        // counted.
        CTestRecordingAction::s_runs.clear();
        m_host.resize(200, 100);
        m_gestioni = new CChildGestioni(&m_host);
        ASSERT_TRUE(m_gestioni->Create(&m_host));
        // AddMenuItem returns the item's position, counted from 0.
        EXPECT_EQ(m_gestioni->AddMenuItem("?module=gestionitest&action=registra&voce=listini", "Listini"), 0);
        EXPECT_EQ(m_gestioni->AddMenuItem("?module=gestionitest&action=registra&voce=banche", "Banche"), 1);
        m_host.show();
    }

    // Presses the button and answers the menu with `answer` (given the open menu).
    QStringList openMenu(const std::function<void(QMenu*)>& answer) {
        QStringList texts;
        // Queued before the click, because the open menu holds up click() in its own event loop
        // and the timer fires inside it. The captured references stay valid, since this function
        // cannot return before the menu has closed.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // The answer has to close the menu, or the click below would not return.
            answer(menu);
        });
        m_gestioni->GetButton()->click();
        return texts;
    }
    static std::function<void(QMenu*)> choose(int index) {
        // The index is copied, as the returned function runs after choose has ended.
        return [index](QMenu* menu) {
            menu->setActiveAction(menu->actions().at(index));
            QTest::keyClick(menu, Qt::Key_Return);
        };
    }

    QWidget m_host;
    CChildGestioni* m_gestioni = nullptr;
};

} // namespace

TEST_F(ChildGestioniTest, TheMenuListsTheItemsAndRunsTheChosenOne) {
    EXPECT_EQ(m_gestioni->GetButton()->text(), "Gestioni...");
    EXPECT_EQ(m_gestioni->GetButton()->toolTip(), "Esegui altre gestioni");
    EXPECT_FALSE(m_gestioni->GetButton()->icon().isNull());

    // Positions count the separator too: 1 is "Banche" and 3 is the closing entry.
    EXPECT_EQ(openMenu(choose(1)), (QStringList{"Listini", "Banche", "-", "Chiudi menù"}));
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"banche"});

    openMenu(choose(3)); // "Chiudi menù"
    openMenu([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    // Still the single run from before: neither the closing entry nor Escape runs an action.
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"banche"});
    // No override cursor may be left on the application once the menu is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ChildGestioniTest, TheMenuOpensAtTheButtonsLeftOrRightCorner) {
    QPushButton* button = m_gestioni->GetButton();
    const QPoint bottomLeft = button->mapToGlobal(QPoint(0, button->height()));
    // 120 is the width of the menu. Left aligned, the width plays no part and the menu starts at
    // the button's bottom left corner.
    EXPECT_EQ(m_gestioni->MenuPosition(120), bottomLeft);
    m_gestioni->SetMenuFlags(CChildGestioni::TPM_RIGHTALIGN);
    // The right edges of menu and button meet: with a button 80 wide the menu starts 80 - 120 =
    // -40, that is 40 pixels left of the button.
    EXPECT_EQ(m_gestioni->MenuPosition(120), bottomLeft + QPoint(button->width() - 120, 0));
}
