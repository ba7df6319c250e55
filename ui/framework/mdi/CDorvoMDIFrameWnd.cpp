#include "framework/mdi/CDorvoMDIFrameWnd.h"

#include "framework/dialogs/MnemonicText.h"
#include "framework/mdi/CMDIWindowsDialog.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CView.h"
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

IMPLEMENT_DYNCREATE(CDorvoMDIFrameWnd, CObject)

CDorvoMDIFrameWnd::CDorvoMDIFrameWnd(QWidget* parent) : QMainWindow(parent) {
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    m_pMdiArea->setDocumentMode(true);
    // Windows that do not fit the area (tiled, cascaded, a large minimum) scroll inside it: without
    // scroll bars the area would ask for its widest window's minimum and the frame would grow
    // past the screen.
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);

    m_pToolBar = addToolBar(QStringLiteral("Standard"));
    m_pToolBar->setObjectName(QStringLiteral("ToolBar"));
    statusBar();

    m_pWindowsListAction = new QAction(QStringLiteral("Finestre..."), this);
    m_pWindowsListAction->setData(ID_WINDOWS_LIST);
    m_pWindowsListAction->setToolTip(QStringLiteral("Gestisce le finestre attualmente aperte"));
    m_pWindowsListAction->setStatusTip(QStringLiteral("Gestisce le finestre attualmente aperte"));
    connect(m_pWindowsListAction, &QAction::triggered, this,
            CExceptionReport::Guarded(this, [this] { OnCmdMsg(ID_WINDOWS_LIST); }));

    m_pWindowMenu = menuBar()->addMenu(QStringLiteral("&Finestra"));
    connect(m_pWindowMenu, &QMenu::aboutToShow, this, &CDorvoMDIFrameWnd::OnWindowMenuPrepare);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Each window of the tabbed area fills it: the area restores the maximised window when
        // another one comes forward, and does not maximise it again when that one closes.
        if (window && window->isVisible() && !window->isMaximized() && !window->isMinimized())
            window->showMaximized();
        UpdateFrameTitle();
        UpdateTabTexts();
    });

    m_strFrameTitle = QCoreApplication::applicationName();
    UpdateFrameTitle();
}

CDorvoMDIFrameWnd::~CDorvoMDIFrameWnd() {
    // The MDI area goes with the base window, after this frame's own members: it must not
    // call back.
    disconnect(m_activeTitleConnection);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
}

void CDorvoMDIFrameWnd::UpdateTabTexts() {
    // The area names each tab after its window's title, where Qt reads "&" as a shortcut mark: a
    // partner's "& C." would lose its "&". Done again whenever a title changes (after the area's
    // own update) and whenever a window comes forward (a new one has its tab by then).
    auto* tabs = m_pMdiArea->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows.at(i);
        if (!w->property("corvaTabText").toBool()) {
            w->setProperty("corvaTabText", true);
            connect(w, &QWidget::windowTitleChanged, this, [this] { UpdateTabTexts(); });
        }
        const QString title = w->windowTitle();
        if (tabs && i < tabs->count() && title.contains(QLatin1Char('&')) && tabs->tabText(int(i)) == title)
            tabs->setTabText(int(i), MnemonicText::Escaped(title));
    }
}

void CDorvoMDIFrameWnd::SetFrameTitle(const QString& title) {
    m_strFrameTitle = title;
    UpdateFrameTitle();
}

QMdiSubWindow* CDorvoMDIFrameWnd::GetActiveChild() const {
    if (QMdiSubWindow* active = m_pMdiArea->activeSubWindow())
        return active;
    if (QMdiSubWindow* current = m_pMdiArea->currentSubWindow())
        return current;
    // The area can forget its active window (one activated while the frame was hidden): the
    // last one activated, of those still open.
    const QList<QMdiSubWindow*> history = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it)
        if (!(*it)->isHidden())
            return *it;
    return nullptr;
}

void CDorvoMDIFrameWnd::SetActiveChild(QMdiSubWindow* child) {
    QMdiArea* area = child ? child->mdiArea() : nullptr;
    if (!area || area->activeSubWindow() == child)
        return;
    // A window the area has forgotten as active (it was activated while the frame was hidden)
    // still carries the active mark, and the area ignores an activation that does not change
    // the mark: it is cleared first.
    if (child->windowState() & Qt::WindowActive)
        child->overrideWindowState(child->windowState() & ~Qt::WindowActive);
    area->setActiveSubWindow(child);
}

void CDorvoMDIFrameWnd::UpdateFrameTitle() {
    QMdiSubWindow* active = GetActiveChild();
    // Follow the active window's title as it changes.
    disconnect(m_activeTitleConnection);
    if (active)
        m_activeTitleConnection =
            connect(active, &QWidget::windowTitleChanged, this, &CDorvoMDIFrameWnd::UpdateFrameTitle);
    const QString document = active ? active->windowTitle() : QString();
    if (document.isEmpty())
        setWindowTitle(m_strFrameTitle);
    else if (m_strFrameTitle.isEmpty())
        setWindowTitle(document);
    else
        setWindowTitle(m_strFrameTitle + QStringLiteral(" - ") + document);
}

void CDorvoMDIFrameWnd::ActivateFrame(int nCmdShow) {
    int show = nCmdShow;
    if (m_dataFrameWP.showCmd != 0) {
        show = static_cast<int>(m_dataFrameWP.showCmd);
        if (m_dataFrameWP.rcNormalPosition.isValid()) {
            showNormal();
            setGeometry(m_dataFrameWP.rcNormalPosition);
        }
        m_dataFrameWP.showCmd = 0; // applies once
    } else if (nCmdShow == -1 || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW) {
        show = SW_SHOWMAXIMIZED; // the frame's own style: maximised
    }

    switch (show) {
    case SW_HIDE:
        hide();
        return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        showMinimized();
        return;
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    default:
        showNormal();
        break;
    }
    raise();
    activateWindow();
    // A window opened while the frame was hidden could not become active then: it does now.
    SetActiveChild(GetActiveChild());
    UpdateFrameTitle();
}

QAction* CDorvoMDIFrameWnd::AddCommand(QMenu* menu, const QString& text, UINT nID) {
    auto* action = new QAction(text, this);
    action->setData(nID);
    connect(action, &QAction::triggered, this, CExceptionReport::Guarded(this, [this, nID] { OnCmdMsg(nID); }));
    if (menu)
        menu->addAction(action);
    return action;
}

bool CDorvoMDIFrameWnd::OnCmdMsg(UINT nID) {
    QMdiSubWindow* active = GetActiveChild();
    if (auto* view = active ? qobject_cast<CView*>(active->widget()) : nullptr; view && view->OnCmdMsg(nID))
        return true;
    if (nID == ID_WINDOWS_LIST) {
        OnWindowsList();
        return true;
    }
    if (nID == ID_FILE_CLOSE && active) {
        active->close();
        return true;
    }
    return false;
}

void CDorvoMDIFrameWnd::OnWindowsList() {
    CMDIWindowsDialog dialog(m_pMdiArea, this);
    dialog.exec();
}

QList<QMdiSubWindow*> CDorvoMDIFrameWnd::OpenWindows() const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isHidden())
            windows.append(w);
    }
    return windows;
}

void CDorvoMDIFrameWnd::OnWindowMenuPrepare() {
    for (QAction* a : m_windowItems) {
        if (a != m_pWindowsListAction)
            delete a;
        else
            m_pWindowMenu->removeAction(a);
    }
    m_windowItems.clear();

    const QList<QMdiSubWindow*> windows = OpenWindows();
    if (windows.isEmpty())
        return;

    auto addItem = [this](QAction* a) {
        m_pWindowMenu->addAction(a);
        m_windowItems.append(a);
    };
    if (!m_pWindowMenu->actions().isEmpty()) {
        auto* separator = new QAction(m_pWindowMenu);
        separator->setSeparator(true);
        addItem(separator);
    }
    QMdiSubWindow* active = GetActiveChild();
    const qsizetype listed = qMin<qsizetype>(windows.size(), kMaxWindowItems);
    for (qsizetype i = 0; i < listed; ++i) {
        QMdiSubWindow* w = windows.at(i);
        auto* item = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(MnemonicText::Escaped(w->windowTitle())), m_pWindowMenu);
        item->setCheckable(true);
        item->setChecked(w == active);
        connect(item, &QAction::triggered, this, CExceptionReport::Guarded(this, [this, w] {
                    if (m_pMdiArea->subWindowList().contains(w))
                        m_pMdiArea->setActiveSubWindow(w);
                }));
        addItem(item);
    }
    // With more windows than the menu lists, "Finestre..." follows the last one directly;
    // otherwise it comes after a separator.
    if (windows.size() <= kMaxWindowItems) {
        auto* separator = new QAction(m_pWindowMenu);
        separator->setSeparator(true);
        addItem(separator);
    }
    addItem(m_pWindowsListAction);
}
