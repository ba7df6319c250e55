/*
 * Runs the shell's main window: its menus, bars, themes, selection-tree panel and the change of
 * user. The actions are kept in one table by command ID, which lets a menu and a toolbar share an
 * action and lets UpdateCommandUI set the states in one place. OnCmdMsg tries the frame's own
 * commands, then the base frame, then the application. Create must build the menus before the
 * bars, and both before the first UpdateCommandUI, because each step uses what the one before it
 * made. A change of user keeps the frame, rebuilds the control panel and closes the other windows
 * only when the user's ID differs.
 */
#include "CMainFrame.h"
#include "ShellCommands.h"

#include "CDorvoMDIApp.h"
#include "CShellDocuments.h"
#include "CViewMain.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/widgets/CDialog.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CView.h"
#include "platform/widgets/CWaitCursor.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

IMPLEMENT_DYNCREATE(CMainFrame, CDorvoMDIFrameWnd)

namespace {

using namespace ShellCommands;

const QString kWrongCredentials = QStringLiteral("Dati autenticazione non corretti");
// The per-user values of the frame.
const QString kThemeValue = QStringLiteral("CMainFrame\\Tema");
const QString kTreeCollectionVisible = QStringLiteral("CMainFrame\\TreeCollectionVisible");
// The picture of the print command.
constexpr UINT kIconStampa = 11372;

CApplicationAdministrator* frameAdministrator() { return CApplicationAdministrator::GetInstance(); }

// One function for the whole process, made at first use and empty until SetPauseForTesting gives
// one.
std::function<void(int)>& pauseFunction() {
    static std::function<void(int)> pause;
    return pause;
}

// Waits with the event loop running: the window keeps painting and answering.
void pause(int ms) {
    if (pauseFunction()) {
        pauseFunction()(ms);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Clicks and key presses wait until the loop ends, but timers and other events still run, so
    // code that calls pause must expect to be entered again; OnCambiaUtente keeps a flag for this.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The commands the active view handles (printing and the preview's pages).
bool isViewCommand(UINT nID) {
    switch (nID) {
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_NEXT_PAGE:
    case ID_PREV_PAGE:
    case ID_FIRST_PAGE:
    case ID_LAST_PAGE:
    case ID_GOTO_PAGE:
        return true;
    default:
        return false;
    }
}

// The application title the frame's titles start with, taken at the first composition.
QString& baseTitle() {
    static QString title;
    return title;
}

// "Affianca": the open windows side by side in a grid over the whole area, none covering
// another. A grid is taken only where every window's smallest size fits its cell; of those,
// the one whose cells are largest for the windows. False, and nothing moved, when no grid
// holds them all.
bool affianca(QMdiArea* area) {
    // The stacking order lists the topmost window last, so prepending puts the most recently used
    // first. Hidden and minimized windows take no cell.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            windows.prepend(w);
    // The active window first, at the top left.
    if (QMdiSubWindow* active = area->activeSubWindow(); active && windows.removeOne(active))
        windows.prepend(active);
    const int n = int(windows.size());
    if (n == 0)
        return true;
    const QRect room = area->viewport()->rect();
    int bestColumns = 0;
    double bestScale = 0;
    // Tries each number of columns. With 5 windows of smallest size 300x200 in a 1200x900 area, 1
    // column gives cells 180 high (scale 0.9, refused), 2 columns give 600x300 (scale 1.5), 3 give
    // 400x450 (1.33), 4 give 300x450 (1.0) and 5 give 240 wide (0.8, refused), so 2 columns win.
    for (int columns = 1; columns <= n; ++columns) {
        // Rounds up, so a partly filled last row is counted: 5 windows in 2 columns need (5 + 1) /
        // 2 = 3 rows.
        const int rows = (n + columns - 1) / columns;
        const int width = room.width() / columns, height = room.height() / rows;
        double scale = 1e9;
        for (QMdiSubWindow* w : windows) {
            // The larger of hint and set minimum counts in each direction. The tightest window
            // decides the scale, and the floor of 1 avoids a division by zero.
            const QSize smallest = w->minimumSizeHint().expandedTo(w->minimumSize());
            scale = std::min({scale, double(width) / std::max(1, smallest.width()),
                              double(height) / std::max(1, smallest.height())});
        }
        // A scale below 1 means that some window would not fit its cell. On a tie the strict
        // comparison keeps the grid with fewer columns.
        if (scale >= 1.0 && scale > bestScale) {
            bestScale = scale;
            bestColumns = columns;
        }
    }
    if (bestColumns == 0)
        return false;
    const int rows = (n + bestColumns - 1) / bestColumns;
    // With 5 windows in 2 columns the last row is row 2 and holds 5 - 2 * 2 = 1 window, which gets
    // the full width.
    for (int i = 0; i < n; ++i) {
        const int row = i / bestColumns, column = i % bestColumns;
        // The last row's windows share its width.
        const int inRow = row == rows - 1 ? n - row * bestColumns : bestColumns;
        // Each edge comes from the same formula as its neighbour's, so rounding leaves no gap or
        // overlap: a width of 1000 shared by 3 gives the edges 0, 333, 666 and 1000.
        const int left = room.left() + room.width() * column / inRow;
        const int right = room.left() + room.width() * (column + 1) / inRow;
        const int top = room.top() + room.height() * row / rows;
        const int bottom = room.top() + room.height() * (row + 1) / rows;
        QMdiSubWindow* w = windows[i];
        // Brought back to the normal state first, so that the geometry is given to a window that
        // is no longer maximized.
        if (w->isMaximized())
            w->showNormal();
        // A QRect made from two points includes its bottom right corner, hence the - 1.
        w->setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }
    return true;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : CDorvoMDIFrameWnd(parent) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The MDI area is destroyed after this class's part of the object is gone. Its activation signal
// must not reach UpdateCommandUI by then, as that reads members already destroyed.
CMainFrame::~CMainFrame() { disconnect(GetMdiArea(), nullptr, this, nullptr); }

void CMainFrame::SetPauseForTesting(std::function<void(int)> pause) { pauseFunction() = std::move(pause); }

// The menu may be null for an action that is placed by hand later. A second call with the same ID
// replaces the table's entry, and later state changes then reach only the new action.
QAction* CMainFrame::AddFrameCommand(QMenu* menu, const QString& text, UINT nID, const QKeySequence& shortcut) {
    QAction* action = AddCommand(menu, text, nID);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    m_commands.insert(nID, action);
    return action;
}

// The action belongs to the frame and is not put in m_commands, so GetCommand does not find it and
// UpdateCommandUI does not change its state.
void CMainFrame::AddAccelerator(const QKeySequence& keys, UINT nID) {
    auto* action = new QAction(this);
    action->setData(nID);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, CExceptionReport::Guarded(this, [this, nID] { OnCmdMsg(nID); }));
    addAction(action);
}

// Null for an ID that has no entry in the table.
QAction* CMainFrame::GetCommand(UINT nID) const { return m_commands.value(nID); }

bool CMainFrame::Create() {
    // BuildBars takes the print and window actions and the theme group from BuildMenus. The
    // activation signal is connected only after both, because UpdateCommandUI uses the commands
    // and the page pane without a null check.
    BuildMenus();
    BuildBars();
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] { UpdateCommandUI(); });
    // The stored layout and placement; the first time the defaults of BuildBars stay.
    if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        app->ProfileBarStateLoad(this, &m_dataFrameWP);
    // The stored theme is applied without storing it again; an empty or missing value leaves the
    // current style.
    QString theme;
    if (frameAdministrator()->GetRegistry()->GetUserStringValue(kThemeValue, theme) && !theme.isEmpty())
        ApplyTheme(theme, false);
    CreateTreeCollection();
    UpdateCommandUI();
    return true;
}

void CMainFrame::CreateTreeCollection() {
    // The panel is the partners library's: made by its class name, absent without the library.
    using CPanel = CDorvoWindow<CDialog>;
    CObject* object = CRuntimeClass::CreateObject(QStringLiteral("CDlgTreeCollection"));
    // The cast gives null both when no object was made and when it is of another type; the delete
    // then covers either case, and m_pTreeCollection stays unset.
    auto* panel = dynamic_cast<CPanel*>(object);
    if (!panel) {
        delete object;
        return;
    }
    // Giving the flags again keeps the panel a window of its own that the frame owns; setParent
    // with the parent alone would clear them and embed the panel in the frame.
    panel->setParent(this, panel->windowFlags() | Qt::Dialog);
    panel->SetDatabase(frameAdministrator()->GetConnection()->GetDatabase());
    bool selectOnDblClick = true;
    panel->SetVirtualProperty(QStringLiteral("SelectOnDblClick"), &selectOnDblClick);
    m_pTreeCollection = panel;
    // A missing, empty or non-numeric value converts to 0 and keeps the panel hidden.
    QString visible;
    frameAdministrator()->GetRegistry()->GetUserStringValue(kTreeCollectionVisible, visible);
    // Shown with the frame, never before it.
    m_bShowTreeCollection = visible.trimmed().toInt() != 0;
    // A frame already on screen shows the panel now and clears the flag, so ActivateFrame does not
    // show it a second time.
    if (m_bShowTreeCollection && isVisible()) {
        m_bShowTreeCollection = false;
        panel->show();
    }
}

// Without a panel nothing is written, so the stored choice survives a session in which the library
// is absent. isHidden asks for the panel's own state.
void CMainFrame::StoreTreeCollectionVisible() {
    if (m_pTreeCollection)
        frameAdministrator()->GetRegistry()->SetUserStringValue(
            kTreeCollectionVisible, m_pTreeCollection->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Written before the base handles the event, so the choice is stored even if the close is then
    // refused.
    StoreTreeCollectionVisible();
    CDorvoMDIFrameWnd::closeEvent(event);
}

void CMainFrame::SaveBarState() {
    StoreTreeCollectionVisible();
    if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        app->ProfileBarStateSave(this, nullptr);
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The base frame's window menu goes third, under its own name.
    QMenu* windowMenu = GetWindowMenu();
    // Taken off the bar here and added again after the View menu, since addMenu appends at the
    // end.
    bar->removeAction(windowMenu->menuAction());

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddFrameCommand(file, QStringLiteral("&Chiudi"), ID_FILE_CLOSE);
    file->addSeparator();
    AddFrameCommand(file, QStringLiteral("Cambia &Utente"), ID_CAMBIA_UTENTE)
        ->setStatusTip(QStringLiteral("Cambia utente"));
    AddFrameCommand(file, QStringLiteral("Ute&nti..."), ID_UTENTI)
        ->setStatusTip(QStringLiteral("Gestione degli utenti del programma"));
    AddFrameCommand(file, QStringLiteral("Configurazione..."), ID_CONFIGURAZIONE);
    QMenu* tools = file->addMenu(QStringLiteral("Strumenti"));
    AddFrameCommand(tools, QStringLiteral("Personalizzazione campi tabelle..."), ID_PERSONALIZZAZIONE_CAMPI);
    AddFrameCommand(tools, QStringLiteral("Trasferimenti dati..."), ID_TRASFERIMENTI_DATI);
    AddFrameCommand(tools, QStringLiteral("Esporta tabelle in SQL..."), ID_ESPORTA_TABELLE_SQL);
    AddFrameCommand(tools, QStringLiteral("Cataloghi..."), ID_CATALOGHI);
    AddFrameCommand(file, QStringLiteral("&Ricarica configurazione"), ID_RICARICA_CONFIGURAZIONE);
    file->addSeparator();
    AddFrameCommand(file, QStringLiteral("Imposta s&tampante..."), ID_FILE_PRINT_SETUP);
    AddFrameCommand(file, QStringLiteral("A&nteprima di stampa"), ID_FILE_PRINT_PREVIEW);
    AddFrameCommand(file, QStringLiteral("&Stampa..."), ID_FILE_PRINT)
        ->setStatusTip(QStringLiteral("Stampa il documento attivo"));
    file->addSeparator();
    AddFrameCommand(file, QStringLiteral("&Esci"), ID_APP_EXIT);

    QMenu* view = bar->addMenu(QStringLiteral("&Visualizza"));
    // The part after the tab is only the Italian text shown for the keys; the shortcut itself
    // comes from the QKeySequence, so a change of keys must be made in both.
    AddFrameCommand(view, QStringLiteral("Pagina &avanti\tCtrl+Pag. giù"), ID_NEXT_PAGE,
                    QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    AddFrameCommand(view, QStringLiteral("Pagina &indietro\tCtrl+Pag. su"), ID_PREV_PAGE,
                    QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    AddFrameCommand(view, QStringLiteral("&Prima pagina\tCtrl+Home"), ID_FIRST_PAGE,
                    QKeySequence(Qt::CTRL | Qt::Key_Home));
    AddFrameCommand(view, QStringLiteral("&Ultima pagina\tCtrl+Fine"), ID_LAST_PAGE,
                    QKeySequence(Qt::CTRL | Qt::Key_End));
    AddFrameCommand(view, QStringLiteral("&Vai a pagina...\tCtrl+G"), ID_GOTO_PAGE, QKeySequence(Qt::CTRL | Qt::Key_G));
    view->addSeparator();
    QAction* menuBarItem = AddFrameCommand(view, QStringLiteral("Barra dei &menù"), ID_BARRA_MENU);
    menuBarItem->setStatusTip(QStringLiteral("Mostra o nasconde la barra dei menù"));
    menuBarItem->setCheckable(true);
    menuBarItem->setChecked(true);
    AddFrameCommand(view, QStringLiteral("Barra degli st&rumenti"), ID_VIEW_TOOLBAR)->setCheckable(true);
    QAction* themeBarItem = AddFrameCommand(view, QStringLiteral("Barra degli sti&li"), ID_BARRA_STILI);
    themeBarItem->setCheckable(true);
    themeBarItem->setStatusTip(QStringLiteral("Mostra o nasconde la barra degli stili"));
    AddFrameCommand(view, QStringLiteral("Barra di st&ato"), ID_VIEW_STATUS_BAR)->setCheckable(true);
    view->addSeparator();
    AddFrameCommand(view, QStringLiteral("&Alberi di selezione"), ID_ALBERI_SELEZIONE)->setCheckable(true);
    BuildThemes(view->addMenu(QStringLiteral("Temi")));

    windowMenu->setTitle(QStringLiteral("F&inestra"));
    bar->addMenu(windowMenu);
    const QList<QAction*> listed = windowMenu->actions();
    QAction* first = listed.isEmpty() ? nullptr : listed.first();
    // The base menu's first entry stays the anchor of each insertion, so the four commands come
    // before it in the order listed here. With no entry the anchor is null and insertAction
    // appends.
    for (auto [text, nID] : {std::pair{"In &cascata", ID_WINDOW_CASCADE}, std::pair{"A&ffianca", ID_WINDOW_TILE_HORZ},
                             std::pair{"Finestra &precedente", ID_FINESTRA_PRECEDENTE},
                             std::pair{"Finestra &successiva", ID_FINESTRA_SUCCESSIVA}}) {
        QAction* action = AddFrameCommand(nullptr, QString::fromUtf8(text), nID);
        windowMenu->insertAction(first, action);
    }
    m_commands.value(ID_FINESTRA_PRECEDENTE)->setStatusTip(QStringLiteral("Visualizza la finestra precedente"));
    m_commands.value(ID_FINESTRA_PRECEDENTE)->setToolTip(QStringLiteral("Finestra precedente"));
    m_commands.value(ID_FINESTRA_SUCCESSIVA)->setStatusTip(QStringLiteral("Visualizza la finestra successiva"));
    m_commands.value(ID_FINESTRA_SUCCESSIVA)->setToolTip(QStringLiteral("Finestra successiva"));

    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    AddFrameCommand(help, QStringLiteral("Controlla aggiornamenti..."), ID_CONTROLLA_AGGIORNAMENTI);
    AddFrameCommand(help, QStringLiteral("Avvia assistenza remota..."), ID_ASSISTENZA_REMOTA);
    help->addSeparator();
    AddFrameCommand(help, QStringLiteral("Infor&mazioni su corvaBiz..."), ID_APP_ABOUT);

    // States are computed again each time one of these menus opens, so a panel or bar hidden by
    // other means still shows its right check mark.
    for (QMenu* menu : {file, view, windowMenu, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // The accelerators of the program that no menu item shows.
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN);
    AddAccelerator(QKeySequence(Qt::Key_F6), ID_NEXT_PANE);
    AddAccelerator(QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE);
}

QList<CMainFrame::STheme> CMainFrame::Themes() {
    // The first text is the key Qt knows the style by, the second the caption shown to the user.
    static const STheme all[] = {{"Fusion", "Moderno"}, {"Windows", "Classico"}};
    // Only the themes whose style this installation has.
    const QStringList styles = QStyleFactory::keys();
    QList<STheme> themes;
    for (const STheme& theme : all)
        if (styles.contains(QLatin1String(theme.style), Qt::CaseInsensitive))
            themes.append(theme);
    return themes;
}

void CMainFrame::BuildThemes(QMenu* menu) {
    m_pThemes = new QActionGroup(this);
    m_pThemes->setExclusive(true);
    // The object name of each action holds the style key, which ApplyTheme compares later. When
    // the running style is not in the list, no theme is checked.
    const QString current = QApplication::style()->name();
    for (const STheme& theme : Themes()) {
        const QString style = QLatin1String(theme.style);
        QAction* action = menu->addAction(QString::fromUtf8(theme.caption));
        action->setObjectName(style);
        action->setCheckable(true);
        action->setChecked(style.compare(current, Qt::CaseInsensitive) == 0);
        m_pThemes->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] { ApplyTheme(style, true); });
    }
}

// Needs the group made by BuildThemes, whose actions decide what is known. Names are compared
// without regard to case, so a stored "windows" finds "Windows".
void CMainFrame::ApplyTheme(const QString& style, bool store) {
    bool known = false;
    for (QAction* action : m_pThemes->actions())
        known = known || action->objectName().compare(style, Qt::CaseInsensitive) == 0;
    if (!known)
        return; // a theme this installation cannot show: the current one stays
    // Setting a style makes Qt polish the widgets again, so it is skipped when the style already
    // runs.
    if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(style);
    // Set here as well as by the click, because a theme read from the registry arrives without
    // one.
    for (QAction* action : m_pThemes->actions())
        action->setChecked(action->objectName().compare(style, Qt::CaseInsensitive) == 0);
    if (store)
        frameAdministrator()->GetRegistry()->SetUserStringValue(kThemeValue, style);
}

void CMainFrame::BuildBars() {
    // Toolbar 52: print, the control panel, previous and next window.
    QToolBar* tools = GetToolBar();
    tools->setWindowTitle(QStringLiteral("Standard"));
    // The same action as in the File menu: enabling or disabling it changes the menu item and the
    // button together.
    QAction* print = m_commands.value(ID_FILE_PRINT);
    print->setToolTip(QStringLiteral("Stampa"));
    print->setIcon(CIconTable::GetIcon(kIconStampa));
    tools->addAction(print);
    tools->addSeparator();
    // This command has no menu item; with a null menu it is only entered in the table and then put
    // on the toolbar.
    QAction* panel = AddFrameCommand(nullptr, QStringLiteral("Pannello di controllo"), ID_PANNELLO_CONTROLLO);
    panel->setStatusTip(QStringLiteral("Visualizza il pannello di controllo"));
    panel->setToolTip(QStringLiteral("Pannello di controllo"));
    panel->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    tools->addAction(panel);
    m_commands.value(ID_FINESTRA_PRECEDENTE)->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_commands.value(ID_FINESTRA_SUCCESSIVA)->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    tools->addAction(m_commands.value(ID_FINESTRA_PRECEDENTE));
    tools->addAction(m_commands.value(ID_FINESTRA_SUCCESSIVA));
    tools->setIconSize(QSize(15, 15));

    // The theme bar: the themes, at the right the first time.
    m_pThemeBar = new QToolBar(QStringLiteral("Stili"), this);
    // QMainWindow's saved state identifies a toolbar by its object name, so a changed name would
    // no longer match a layout saved before.
    m_pThemeBar->setObjectName(QStringLiteral("ThemeBar"));
    m_pThemeBar->addActions(m_pThemes->actions());
    addToolBar(Qt::RightToolBarArea, m_pThemeBar);

    // The status bar: the idle prompt, the page pane and the indicators.
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    m_pPagePane = new QLabel(status);
    m_pPagePane->setObjectName(QStringLiteral("ID_INDICATOR_PAGINA"));
    m_pPagePane->setEnabled(false);
    status->addPermanentWidget(m_pPagePane);
    for (const char* indicator : {"MA", "NUM", "BS"}) {
        // The state of the lock keys is not known here: the indicators stay grey.
        auto* label = new QLabel(QString::fromLatin1(indicator), status);
        label->setObjectName(QStringLiteral("indicator") + QString::fromLatin1(indicator));
        label->setEnabled(false);
        status->addPermanentWidget(label);
    }
    // A message that is cleared or times out signals an empty text, and the prompt is put back.
    // Showing the prompt signals again, but with text, so the handler does not loop.
    connect(status, &QStatusBar::messageChanged, this, [status](const QString& text) {
        if (text.isEmpty())
            status->showMessage(QStringLiteral("Pronto"));
    });
    status->showMessage(QStringLiteral("Pronto"));
}

// The panel is recognized by its title alone, so a window with any other title is not found. Null
// when it is not open.
QMdiSubWindow* CMainFrame::FindControlPanel() const {
    const QString title = QString::fromUtf8(g_szPannelloDiControllo);
    for (QMdiSubWindow* w : GetMdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (w->windowTitle() == title)
            return w;
    return nullptr;
}

void CMainFrame::UpdateCommandUI() {
    QMdiSubWindow* active = GetActiveChild();
    const QString panelTitle = QString::fromUtf8(g_szPannelloDiControllo);
    // With no active child the frame's own title is tested instead; Close is then disabled only if
    // that title is exactly the panel's.
    const bool onPanel = active ? active->windowTitle() == panelTitle : windowTitle() == panelTitle;
    if (QAction* close = m_commands.value(ID_FILE_CLOSE))
        close->setEnabled(!onPanel);
    // A view to print: any window but the control panel.
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
        if (isViewCommand(it.key()))
            it.value()->setEnabled(active && !onPanel);
    // The selection trees: checked while they show; disabled without the panel.
    if (QAction* trees = m_commands.value(ID_ALBERI_SELEZIONE)) {
        trees->setEnabled(m_pTreeCollection != nullptr);
        trees->setChecked(m_pTreeCollection && !m_pTreeCollection->isHidden());
    }
    // The menu bar cannot be hidden from its own menu.
    if (QAction* menus = m_commands.value(ID_BARRA_MENU))
        menus->setEnabled(false);
    // isHidden tells whether the bar itself was hidden, whatever the state of the frame around it.
    m_commands.value(ID_VIEW_TOOLBAR)->setChecked(!GetToolBar()->isHidden());
    m_commands.value(ID_BARRA_STILI)->setChecked(m_pThemeBar && !m_pThemeBar->isHidden());
    m_commands.value(ID_VIEW_STATUS_BAR)->setChecked(!statusBar()->isHidden());
    m_pPagePane->setText(QString());
    m_pPagePane->setEnabled(false);
}

void CMainFrame::ActivateNeighbour(bool next) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : GetMdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden())
            windows.append(w);
    if (windows.isEmpty())
        return;
    const qsizetype count = windows.size();
    // Gives -1 when there is no active window or the active one is hidden: next then starts at the
    // first window, previous at the last.
    const qsizetype at = windows.indexOf(GetActiveChild());
    // Moves in a ring; adding count - 1 steps back without a negative remainder. With 4 windows,
    // previous from 0 gives (0 + 3) % 4 = 3 and next from 3 gives (3 + 1) % 4 = 0.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    SetActiveChild(windows.at(to));
}

void CMainFrame::ActivateFrame(int nCmdShow) {
    // Done before the base call so that the base finds the changed placement. A zero show command
    // is left as it is.
    if (m_dataFrameWP.showCmd != 0)
        m_dataFrameWP.showCmd |= static_cast<UINT>(SW_SHOWMAXIMIZED);
    CDorvoMDIFrameWnd::ActivateFrame(nCmdShow);
    // The window the base made active (the control panel at start-up) fills the frame, and the
    // title and commands follow it.
    if (QMdiSubWindow* child = GetActiveChild(); child && !child->isMaximized())
        child->showMaximized();
    // The flag is used up by the first showing, so a later activation does not reopen a panel the
    // user has closed.
    if (m_bShowTreeCollection && m_pTreeCollection && isVisible()) {
        m_bShowTreeCollection = false;
        m_pTreeCollection->show();
        activateWindow(); // the frame stays the active window
    }
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

// True means the command was taken, even when there was nothing to do, and ends the routing; false
// means that neither the frame, the base nor the application took it.
bool CMainFrame::OnCmdMsg(UINT nID) {
    QMdiArea* area = GetMdiArea();
    switch (nID) {
    case ID_PANNELLO_CONTROLLO:
        SetActiveChild(FindControlPanel());
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        // F6 and Shift+F6: the active view's panes when it has them, else the windows.
        if (CDorvoMDIFrameWnd::OnCmdMsg(nID))
            return true;
        // No view took the key: F6 now counts as the next window and Shift+F6 as the previous one.
        [[fallthrough]];
    case ID_FINESTRA_SUCCESSIVA:
    case ID_FINESTRA_PRECEDENTE:
        ActivateNeighbour(nID == ID_FINESTRA_SUCCESSIVA || nID == ID_NEXT_PANE);
        return true;
    case ID_WINDOW_CASCADE:
        area->cascadeSubWindows();
        return true;
    case ID_WINDOW_TILE_HORZ:
        // The frame's own grid stands in for the base's tiling. When no grid fits, the windows
        // stay where they are and the command still counts as handled.
        if (!affianca(area))
            AfxMessageBox(QStringLiteral("Le finestre aperte non entrano affiancate nello spazio disponibile: "
                                         "chiuderne qualcuna oppure usare \"In cascata\"."),
                          MB_ICONINFORMATION);
        return true;
    case ID_CAMBIA_UTENTE:
    case ID_CAMBIA_UTENTE_BANCO:
        OnCambiaUtente();
        return true;
    case ID_VIEW_TOOLBAR:
        // Passing isHidden to setVisible toggles: a hidden bar is shown, a shown one hidden.
        // UpdateCommandUI then brings the check mark in line.
        GetToolBar()->setVisible(GetToolBar()->isHidden());
        UpdateCommandUI();
        return true;
    case ID_BARRA_STILI:
        m_pThemeBar->setVisible(m_pThemeBar->isHidden());
        UpdateCommandUI();
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        UpdateCommandUI();
        return true;
    case ID_ALBERI_SELEZIONE:
        if (m_pTreeCollection)
            m_pTreeCollection->setVisible(m_pTreeCollection->isHidden());
        UpdateCommandUI();
        return true;
    // Taken without any effect, so that neither the base nor the application gets it.
    case ID_BARRA_MENU:
        return true;
    default:
        break;
    }
    if (CDorvoMDIFrameWnd::OnCmdMsg(nID))
        return true;
    if (auto* app = dynamic_cast<CDorvoMDIApp*>(AfxGetApp()))
        return app->OnCmdMsg(nID);
    return false;
}

void CMainFrame::OnUpdateFrameTitle() {
    // Read only while empty, so later calls build on the first title and not on one composed here.
    // The result has the form "base [configuration] - USER (company)".
    if (baseTitle().isEmpty())
        baseTitle() = GetFrameTitle();
    CApplicationAdministrator* app = frameAdministrator();
    const CUserAdministrator* user = app->GetUser();
    SetFrameTitle(baseTitle() + QStringLiteral(" [") + app->GetRegistry()->GetConfigurationName() +
                  QStringLiteral("] - ") + user->GetUSERNAME() + QStringLiteral(" (") + user->GetNOMESOCIETA() +
                  QLatin1Char(')'));
}

// The open page is remembered by its title, which can still be matched after CreateDeskPages has
// made the pages for the new user. A null panel or one with another kind of widget is left alone.
void CMainFrame::RebuildPanelPages(QMdiSubWindow* panel) {
    auto* view = panel ? qobject_cast<CViewMain*>(panel->widget()) : nullptr;
    if (!view)
        return;
    QString title;
    view->GetTabCtrl()->GetActivePageTitle(title);
    view->CreateDeskPages();
    if (!title.isEmpty())
        view->GetTabCtrl()->ActivatePage(title);
}

void CMainFrame::OnCambiaUtente() {
    if (m_bChangingUser)
        return; // a change is under way (its pause lets the event loop run)
    m_bChangingUser = true;
    // Clears the flag on every way out, including a cancelled login and an exception; otherwise no
    // further change of user would be possible.
    const auto done = qScopeGuard([this] { m_bChangingUser = false; });
    CUserAdministrator* users = frameAdministrator()->GetUser();
    // Read before ChangeUser replaces it, since the comparison below needs the old ID.
    const long previous = users->GetIDUSER();
    int delay = 1000;
    bool changed = false;
    // Three tries at most. The waits after a failure are 1000, 2000 and 3000 ms; cancelling at any
    // try returns with no further attempt.
    for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
        CDlgLogin login(nullptr);
        login.DisableConfigChange(true);
        if (login.DoModal() != IDOK)
            return;
        const QString user = login.GetUserNameA();
        const QString password = login.GetPassword();
        // The token is asked for only when no password was typed, so a typed password always takes
        // precedence.
        const QString token = password.isEmpty() ? login.GetVirtualPropertyAsString(QStringLiteral("Token")) : QString();
        {
            CWaitCursor wait;
            changed = users->ChangeUser(user, password, token);
            if (!changed)
                pause(delay);
        }
        // Stands outside the block above so that the wait cursor's object is gone before the
        // message appears.
        if (!changed) {
            AfxMessageBox(kWrongCredentials, MB_OK);
            if (delay < 4000)
                delay += 1000;
        }
    }
    if (!changed)
        return;
    CWaitCursor wait;
    CDorvoMDIApp::PublishSession();
    OnUpdateFrameTitle();
    // The same user logging in again keeps the open windows; only the title and the control panel
    // are renewed.
    const bool otherUser = users->GetIDUSER() != previous;
    // subWindowList returns a copy, so closing windows does not disturb the walk. A window that
    // refuses to close stays open, as the result of close is not looked at.
    for (QMdiSubWindow* w : GetMdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (w->windowTitle() == QString::fromUtf8(g_szPannelloDiControllo))
            RebuildPanelPages(w);
        else if (otherUser)
            w->close();
    }
}

void CMainFrame::PostEmettiContoTavolo(long sala, long tavolo, long comanda) {
    // Returns to the caller at once. The panel is looked up when the event loop runs this, not at
    // the call, so one opened or closed in between is taken into account.
    QTimer::singleShot(0, this, [this, sala, tavolo, comanda] {
        QMdiSubWindow* panel = FindControlPanel();
        QPointer<CViewMain> view = panel ? qobject_cast<CViewMain*>(panel->widget()) : nullptr;
        if (!view)
            return; // no control panel: dropped
        // A second turn of the loop, with the view as context: Qt drops the call if the view is
        // destroyed before it runs.
        QTimer::singleShot(0, view, [view, sala, tavolo, comanda] {
            if (view)
                view->OnEmettiContoTavolo(sala, tavolo, comanda);
        });
    });
}

// Gives -1 when no insert process is set and when the process returns zero or a negative number,
// so callers need to test only for a positive ID.
long CMainFrame::InserisciAzienda(QWidget* owner, long relation) {
    const InsertProcess& process = GetInsertProcess();
    if (!process)
        return -1;
    const long id = process(owner, frameAdministrator()->GetConnection()->GetDatabase(), relation);
    return id > 0 ? id : -1;
}

// Gives 1 only when the process reports success; 0 covers both a failure and the absence of a
// process.
long CMainFrame::ModificaAzienda(QWidget* owner, long idAzienda) {
    const ModifyProcess& process = GetModifyProcess();
    if (!process)
        return 0;
    return process(owner, frameAdministrator()->GetConnection()->GetDatabase(), idAzienda) ? 1 : 0;
}
