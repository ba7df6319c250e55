/*
 * Opens the control panel through the application's own action and checks what the user would see
 * and click in it. Each case first registers modules, panels, commands or HTML panels with the
 * application singleton and only then calls open(), so that the new view is filled from them.
 * Clicks are sent to the real widgets, and the commands lead to a recording action whose static
 * list tells which one ran. The last case adds a window of another kind to compare how File Close
 * treats the two.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/controlpanel/CControlPanelFrame.h"
#include "framework/controlpanel/CControlPanelView.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/controlpanel/CDorvoHtmlCtrl.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/trees/CDorvoTreeControlBar.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/widgets/CDocument.h"
#include "framework/tests/CTestRecordingAction.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>

extern "C" void DorvoPluginInitDLL();

// A plain MDI window for the File Close case. The document template creates it from its runtime
// class, hence the dynamic creation macros.
class CPanelOtherFrame : public QMdiSubWindow, public CObject {
    DECLARE_DYNCREATE(CPanelOtherFrame)
};
class CPanelOtherView : public CView {
    DECLARE_DYNCREATE(CPanelOtherView)
};
// CObject is named as the base because QMdiSubWindow lies outside the CObject class hierarchy.
IMPLEMENT_DYNCREATE(CPanelOtherFrame, CObject)
IMPLEMENT_DYNCREATE(CPanelOtherView, CView)

namespace {

// Builds the address of a recorded command: "clienti" gives
// "?module=paneltest&action=registra&voce=clienti", and a run then leaves "clienti" in s_runs. The
// name goes in unescaped, so it must hold no '&' or '='.
QString panelAction(const QString& name) {
    return "?module=paneltest&action=registra&voce=" + name;
}

class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each case starts from an application with no module, panel or command of another.
        CApplicationAdministrator::GetInstance()->Delete();
        // The singleton was just deleted, so the plugin's set-up runs again before the instance is
        // fetched. A pointer taken before the Delete must not be used after it.
        DorvoPluginInitDLL();
        m_app = CApplicationAdministrator::GetInstance();
        m_app->GetModule()->RegisterAction("paneltest", "registra", RUNTIME_CLASS(CTestRecordingAction));
        // The list is static and outlives the fixture, so runs of an earlier case would otherwise
        // be counted here.
        CTestRecordingAction::s_runs.clear();
        m_frame.resize(1000, 700);
        m_frame.ActivateFrame();
    }

    // Opens a control panel as the program does; its view.
    CControlPanelView* open() {
        // EXPECT and not ASSERT, since ASSERT can only return from a void function. After a
        // failure the helper goes on, and the callers check the returned view for null.
        EXPECT_TRUE(m_app->ExecuteAction("?module=sistema&action=createcontrolpanel"));
        QMdiSubWindow* active = m_frame.GetMdiArea()->activeSubWindow();
        QCoreApplication::processEvents();
        // Null when no window is active or when the active one holds another kind of view. The
        // events processed before let the layout settle, so callers can read geometries at once.
        return active ? qobject_cast<CControlPanelView*>(active->widget()) : nullptr;
    }

    CApplicationAdministrator* m_app = nullptr;
    // Constructed with the fixture, so it exists before SetUp resets the application, and it is
    // destroyed after the test body has ended.
    CDorvoMDIFrameWnd m_frame;
};

} // namespace

TEST_F(ControlPanelTest, WithNothingRegisteredItOpensMaximisedWithThreeEmptyColumns) {
    CControlPanelView* view = open();
    ASSERT_NE(view, nullptr);
    auto* frame = qobject_cast<CControlPanelFrame*>(view->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Maximised: a tab of the main window that fills its area.
    EXPECT_TRUE(frame->isVisible());
    // The frame is compared with the viewport and not with the MDI area itself, because subwindows
    // are placed in the viewport's coordinates.
    EXPECT_EQ(frame->geometry(), m_frame.GetMdiArea()->viewport()->rect());
    EXPECT_EQ(frame->windowTitle(), "Pannello di controllo");
    EXPECT_EQ(view->GetDocument()->GetTitle(), "Pannello di controllo");
    EXPECT_FALSE(frame->windowIcon().isNull());

    EXPECT_EQ(view->GetNavigator()->count(), 0);
    // The left column is the one that is not quite empty: its "Moduli" page is there without any
    // module, and only the shortcut list has no entries.
    ASSERT_EQ(view->GetModuleContainer()->count(), 1);
    EXPECT_EQ(view->GetModuleContainer()->itemText(0), "Moduli");
    EXPECT_EQ(view->GetShortcutList()->count(), 0);
    EXPECT_EQ(view->GetHtmlContainer()->count(), 0);
    EXPECT_EQ(view->GetNavigator()->font().family(), "Verdana");
    EXPECT_EQ(view->GetNavigator()->font().pointSize(), 9);

    // Fixed columns at the sides, the navigator takes the rest, also after a resize.
    for (int width : {view->width(), 900}) {
        // The first pass keeps the opening width and the second sets 900. At 900 the left column
        // covers 0 to 99, the navigator starts at 100 with a width of 600, and the right column
        // starts at 700 with 200. The three widths add up to the view's, with no gap or overlap.
        view->resize(width, 500);
        QCoreApplication::processEvents();
        const QRect left = view->GetModuleContainer()->geometry();
        const QRect middle = view->GetNavigator()->geometry();
        const QRect right = view->GetHtmlContainer()->geometry();
        EXPECT_EQ(left, QRect(0, 0, 100, view->height()));
        EXPECT_EQ(right, QRect(view->width() - 200, 0, 200, view->height()));
        EXPECT_EQ(middle, QRect(100, 0, view->width() - 300, view->height()));
    }
}

TEST_F(ControlPanelTest, ModulesPanelsAndCommandsMakeThePagesTreesAndEntries) {
    for (const QString name : {"Anagrafiche", "Magazzino", "Contabilità"}) {
        // The returned index ties the panel to its module. Only the first module gets an icon
        // number that exists; the others check that a missing icon still gives a page, just
        // without a picture.
        const int module = m_app->AddInterfaceModule(name, name.toLower(), name == "Anagrafiche" ? 11346 : 4711);
        m_app->AddInterfacePanel(module, "Gestione " + name, 7);
    }
    // The two zeros are the module and the panel within it. The path is split at '/', so the two
    // "Anagrafiche/" commands share one root and "Tabelle/Banche" makes the second: three
    // commands, two top-level items.
    m_app->AddInterfaceCommand(0, 0, panelAction("clienti"), "Anagrafiche/Clienti", 2);
    m_app->AddInterfaceCommand(0, 0, panelAction("fornitori"), "Anagrafiche/Fornitori", 2);
    m_app->AddInterfaceCommand(0, 0, panelAction("banche"), "Tabelle/Banche", 6);
    // Added after the loop's panel, this is the second one of module 0. The next command therefore
    // addresses it as panel 1, and its tree is bars.at(1).
    m_app->AddInterfacePanel(0, "Stampe", 8);
    m_app->AddInterfaceCommand(0, 1, panelAction("elenco"), "Elenco", 3);

    CControlPanelView* view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetNavigator()->count(), 3);
    EXPECT_EQ(view->GetNavigator()->itemText(2), "Contabilità");
    EXPECT_FALSE(view->GetNavigator()->itemIcon(0).isNull());
    EXPECT_TRUE(view->GetNavigator()->itemIcon(1).isNull()); // no such icon
    // One entry per module, in the order of the navigator's pages; the click on the third entry
    // below relies on this.
    ASSERT_EQ(view->GetShortcutList()->count(), 3);
    EXPECT_EQ(view->GetShortcutList()->item(1)->text(), "Magazzino");
    EXPECT_FALSE(view->GetShortcutList()->item(0)->icon().isNull());
    EXPECT_EQ(view->GetShortcutList()->item(0)->font().family(), "Verdana");

    // One pane per panel, with its caption; a tree of paths; the first root expanded only.
    const QList<CDorvoTreeControlBar*> bars = view->GetTreeBars(0);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(qobject_cast<QGroupBox*>(bars.at(0)->parentWidget())->title(), "Gestione Anagrafiche");
    EXPECT_EQ(qobject_cast<QGroupBox*>(bars.at(1)->parentWidget())->title(), "Stampe");
    CDorvoCommandTree* tree = bars.at(0)->GetTreeCtrl();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* anagrafiche = tree->topLevelItem(0);
    EXPECT_EQ(anagrafiche->text(0), "Anagrafiche");
    ASSERT_EQ(anagrafiche->childCount(), 2);
    QTreeWidgetItem* clienti = anagrafiche->child(0);
    EXPECT_EQ(clienti->text(0), "Clienti");
    // The image number is the last argument given to AddInterfaceCommand for this command.
    EXPECT_EQ(CDorvoCommandTree::GetItemImage(clienti), 2);
    EXPECT_TRUE(anagrafiche->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded()); // Tabelle
    EXPECT_EQ(tree->font().family(), "Verdana");

    // A click on a command runs its action.
    view->GetNavigator()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->ItemHitRect(clienti).center());
    // The whole list is compared, so a click that ran the action twice would fail too.
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"clienti"});

    // Pressing the third entry of "Moduli" shows the third page.
    CControlPanelView::CMyExtShortcutListWnd* list = view->GetShortcutList();
    const QPoint third = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    // The index was set to 0 above, so 2 can only come from this click.
    EXPECT_EQ(view->GetNavigator()->currentIndex(), 2);
    // A press that ends elsewhere does not.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, third);
    // A list that acted on the press alone would have gone to page 0.
    EXPECT_EQ(view->GetNavigator()->currentIndex(), 2);
}

TEST_F(ControlPanelTest, HtmlPanelsArePagesOfTheRightColumn) {
    m_app->AddHTMLPanel("Benvenuto", "benvenuto.htm");
    m_app->AddHTMLPanel("Novità", "novita.htm");
    CControlPanelView* view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetHtmlContainer()->count(), 2);
    EXPECT_EQ(view->GetHtmlContainer()->itemText(1), "Novità");
    // The page added last is the one in front when the panel opens.
    EXPECT_EQ(view->GetHtmlContainer()->currentIndex(), 1);
    ASSERT_EQ(view->GetHtmlControls().size(), 2);
    // The control keeps the name as it was registered, not a full path.
    EXPECT_EQ(view->GetHtmlControls().at(0)->GetURL(), "benvenuto.htm");
}

TEST_F(ControlPanelTest, EveryExecutionOpensAnotherWindowAndFileCloseLeavesItOpen) {
    CControlPanelView* first = open();
    CControlPanelView* second = open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_frame.GetMdiArea()->subWindowList().size(), 2);

    // File Close is reported as handled although nothing closes: the true result and the unchanged
    // count of 2 belong together.
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_FILE_CLOSE));
    EXPECT_EQ(m_frame.GetMdiArea()->subWindowList().size(), 2);

    // Another window closes on File Close.
    CMultiDocTemplateEx other(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CPanelOtherFrame),
                              RUNTIME_CLASS(CPanelOtherView));
    // The new window joins the two panels, which makes three, and is the one the next File Close
    // must hit.
    ASSERT_NE(other.OpenDocumentFile(), nullptr);
    other.InitialUpdateFrame();
    ASSERT_EQ(m_frame.GetMdiArea()->subWindowList().size(), 3);
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_FILE_CLOSE));
    // Closing may finish through the event queue, so events are processed before the windows are
    // counted again.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame.GetMdiArea()->subWindowList().size(), 2);
}
