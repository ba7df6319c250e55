#include "framework/application/CIconTable.h"
#include "framework/dialogs/MnemonicText.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/mdi/CMDIWindowsDialog.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

class CMdiTestFrame : public QMdiSubWindow, public CObject {
    DECLARE_DYNCREATE(CMdiTestFrame)
};
class CMdiTestView : public CView {
    DECLARE_DYNCREATE(CMdiTestView)
};
IMPLEMENT_DYNCREATE(CMdiTestFrame, CObject)
IMPLEMENT_DYNCREATE(CMdiTestView, CView)

namespace {

// The texts of the window menu, "-" for a separator.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

class MDIFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = std::make_unique<CDorvoMDIFrameWnd>();
        m_frame->ActivateFrame();
        m_template = std::make_unique<CMultiDocTemplateEx>(
            1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CMdiTestFrame), RUNTIME_CLASS(CMdiTestView));
        m_template->SetDocString("\nDocumento\nDocumento");
    }

    CDorvoDocument* open() {
        CDorvoDocument* document = m_template->OpenDocumentFile();
        if (document)
            m_template->InitialUpdateFrame();
        return document;
    }

    std::unique_ptr<CDorvoMDIFrameWnd> m_frame;
    std::unique_ptr<CMultiDocTemplateEx> m_template;
};

} // namespace

TEST_F(MDIFrameTest, OpensMaximisedAndShowsDocumentsAsTabsListedInTheWindowMenu) {
    EXPECT_TRUE(m_frame->isMaximized());
    QMenu* menu = m_frame->GetWindowMenu();
    m_frame->OnWindowMenuPrepare();
    EXPECT_FALSE(menuTexts(menu).contains("Finestre...")); // no window, no list

    ASSERT_NE(open(), nullptr);
    CDorvoDocument* second = open();
    ASSERT_NE(second, nullptr);
    QMdiArea* area = m_frame->GetMdiArea();
    EXPECT_EQ(area->viewMode(), QMdiArea::TabbedView);
    auto* tabs = area->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Documento1");
    // The tab is the title: the child's contents start at its top, under no title bar.
    QApplication::processEvents();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
        if (sub->isVisible()) {
            EXPECT_EQ(sub->widget()->geometry().top(), 0);
        }
    }
    EXPECT_EQ(tabs->tabText(1), "Documento2");
    EXPECT_EQ(m_frame->windowTitle(), m_frame->GetFrameTitle() + " - Documento2");
    second->SetTitle("Listino");
    EXPECT_EQ(m_frame->windowTitle(), m_frame->GetFrameTitle() + " - Listino");
    second->SetTitle("Documento2");

    m_frame->OnWindowMenuPrepare();
    EXPECT_EQ(menuTexts(menu), (QStringList{"&1 Documento1", "&2 Documento2", "-", "Finestre..."}));
    EXPECT_TRUE(menu->actions().at(1)->isChecked()); // the active one
    EXPECT_EQ(m_frame->GetWindowsListAction()->statusTip(), "Gestisce le finestre attualmente aperte");

    // Picking a window from the menu activates it; preparing again lists each once.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "Documento1");
    m_frame->OnWindowMenuPrepare();
    EXPECT_EQ(menuTexts(menu).size(), 4);
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
}

// A partner's name with "& C." shows whole on its tab and in the window menu (Qt reads "&" there
// as a shortcut mark), whether the window opens with it or takes it later; the frame's title and
// the window's own keep the name as it is.
TEST_F(MDIFrameTest, ANameWithAnAmpersandShowsWholeOnItsTabAndInTheWindowMenu) {
    ASSERT_NE(open(), nullptr);
    CDorvoDocument* second = open();
    ASSERT_NE(second, nullptr);
    const QString name = QStringLiteral("ROSSI GIOVANNI & C. S.N.C.");
    second->SetTitle(name);
    QMdiArea* area = m_frame->GetMdiArea();
    auto* tabs = area->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "ROSSI GIOVANNI && C. S.N.C.");
    EXPECT_EQ(area->subWindowList(QMdiArea::CreationOrder).at(1)->windowTitle(), name);
    EXPECT_EQ(m_frame->windowTitle(), m_frame->GetFrameTitle() + " - " + name);
    // A third window opened with such a name from the start.
    m_template->SetDocString("\nVERDI & FIGLI\nVERDI & FIGLI");
    ASSERT_NE(open(), nullptr);
    QApplication::processEvents();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2),
              MnemonicText::Escaped(area->subWindowList(QMdiArea::CreationOrder).at(2)->windowTitle()));
    EXPECT_TRUE(tabs->tabText(2).contains("&&")) << tabs->tabText(2).toStdString();
    m_frame->OnWindowMenuPrepare();
    EXPECT_TRUE(menuTexts(m_frame->GetWindowMenu()).contains("&2 ROSSI GIOVANNI && C. S.N.C."))
        << menuTexts(m_frame->GetWindowMenu()).join(" | ").toStdString();
}

// A window whose smallest size is wider than the screen, tiled: the frame keeps its size and the
// area scrolls, rather than the frame growing past the screen.
TEST_F(MDIFrameTest, TilingAWideWindowLeavesTheFrameItsSize) {
    CDorvoDocument* document = open();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(open(), nullptr);
    QMdiArea* area = m_frame->GetMdiArea();
    area->subWindowList().first()->widget()->setMinimumSize(1500, 300);
    QApplication::processEvents();
    const QSize before = m_frame->size();
    area->tileSubWindows();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(m_frame->size(), before);
    EXPECT_LT(m_frame->minimumSizeHint().width(), 1500);
}

TEST_F(MDIFrameTest, WindowsListShowsEveryWindowAndClosesTheChosenOnes) {
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(open(), nullptr);
    // More windows than the menu lists: "Finestre..." follows the ninth directly.
    m_frame->OnWindowMenuPrepare();
    const QStringList texts = menuTexts(m_frame->GetWindowMenu());
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.at(8), "&9 Documento9");
    EXPECT_EQ(texts.at(9), "Finestre...");

    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CMDIWindowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QListWidget* list = dialog->GetList();
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        // The active window comes selected. Close the first two, then activate the fifth of
        // those left.
        EXPECT_EQ(list->selectedItems().value(0)->text(), "Documento10");
        list->clearSelection();
        list->item(0)->setSelected(true);
        list->item(1)->setSelected(true);
        EXPECT_FALSE(dialog->GetActivateButton()->isEnabled());
        dialog->GetCloseWindowsButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list->clearSelection();
        list->item(4)->setSelected(true);
        dialog->GetActivateButton()->click();
    });
    EXPECT_TRUE(m_frame->OnCmdMsg(CDorvoMDIFrameWnd::ID_WINDOWS_LIST));

    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed.first(), "Documento1");
    EXPECT_EQ(listed.last(), "Documento10");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_frame->GetMdiArea()->subWindowList().size(), 8);
    EXPECT_EQ(m_frame->GetMdiArea()->activeSubWindow()->windowTitle(), "Documento7");
}

// A window opened while the frame is still hidden (a program's first window) is the one the
// frame's title and commands follow once the frame shows, and it can be made the active one.
TEST(MDIFrameHiddenTest, AWindowOpenedBeforeTheFrameShowsIsTheOneCommandsActOn) {
    CDorvoMDIFrameWnd frame;
    CMultiDocTemplateEx docTemplate(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CMdiTestFrame),
                                    RUNTIME_CLASS(CMdiTestView));
    docTemplate.SetDocString("\nPannello\nPannello");
    ASSERT_NE(docTemplate.OpenDocumentFile(), nullptr);
    docTemplate.InitialUpdateFrame();
    frame.ActivateFrame();
    QApplication::processEvents();
    QMdiArea* area = frame.GetMdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* first = area->subWindowList().first();
    EXPECT_EQ(frame.GetActiveChild(), first);
    EXPECT_EQ(frame.windowTitle(), frame.GetFrameTitle() + " - Pannello1");
    CDorvoMDIFrameWnd::SetActiveChild(first);
    EXPECT_EQ(area->activeSubWindow(), first);
    frame.OnWindowMenuPrepare();
    EXPECT_TRUE(frame.GetWindowMenu()->actions().at(0)->isChecked());
    EXPECT_TRUE(frame.OnCmdMsg(ID_FILE_CLOSE));
    QApplication::processEvents();
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST(MDIFramePlacementTest, AFilledPlacementAppliesOnce) {
    CDorvoMDIFrameWnd frame;
    frame.m_dataFrameWP.showCmd = SW_SHOWNORMAL;
    frame.m_dataFrameWP.rcNormalPosition = QRect(40, 50, 640, 480);
    frame.ActivateFrame();
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_EQ(frame.geometry().size(), QSize(640, 480));
    EXPECT_EQ(frame.m_dataFrameWP.showCmd, 0u);
}

TEST(IconTableTest, FrameworkIconsShipInTheLibrary) {
    for (UINT id : {11346u, 11401u, 11507u}) {
        const QPixmap picture = CIconTable::GetPixmap(id, 24, 24);
        ASSERT_FALSE(picture.isNull()) << id;
        EXPECT_EQ(picture.size(), QSize(24, 24));
        EXPECT_FALSE(CIconTable::GetIcon(id).isNull());
    }
    // The OK tick is green, the Cancel cross red.
    const QImage ok = CIconTable::GetPixmap(11346, 32, 32).toImage();
    const QImage cancel = CIconTable::GetPixmap(11401, 32, 32).toImage();
    EXPECT_GT(ok.pixelColor(12, 24).green(), ok.pixelColor(12, 24).red());
    EXPECT_GT(cancel.pixelColor(16, 16).red(), cancel.pixelColor(16, 16).green());

    EXPECT_TRUE(CIconTable::GetPixmap(12345, 24, 24).isNull());
    EXPECT_TRUE(CIconTable::GetIcon(12345).isNull());
    EXPECT_EQ(CIconTable::GetCursor(12345).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CIconTable::GetCursor(11507).shape(), Qt::BitmapCursor);
}
