// The shell on a private copy of the test database, with real widgets: the main frame's menus
// and bars, its windows and title, the change of user, the control panel's pages and the
// module codes, the application's commands.
#include "CDorvoMDIApp.h"
#include "CMainFrame.h"
#include "CShellDocuments.h"
#include "ShellTestHelpers.h"
#include "CViewMain.h"
#include "RecordedArguments.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/controlpanel/CChildTreeMain.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/LoginAnswers.h"
#include "ShellFixture.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "prodb/CPasswordHash.h"
#include <QAction>
#include <QActionGroup>
#include "platform/widgets/CDialog.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMdiArea>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <memory>

namespace {

// Compared whole with the text of the box, so a change of wording in the program shows up here.
// The partner editor's message is checked against another constant, kNonDisponibile.
const QString kShellNonDisponibile = QStringLiteral("Funzione non ancora disponibile in questa versione.");
const QString kWrong = QStringLiteral("Dati autenticazione non corretti");

// A page of the control panel made by a test creator.
CViewMain::CPage* makePage(CViewMain* view, CDatabase* database, const QString& name) {
    // The pages made here share one class, so the object name is what tells them apart: tests read
    // it back through GetSlot() to learn which creator ran. The helper keeps no hold on the page;
    // it goes to the view that is its parent.
    auto* page = new CDorvoChildDialog(0u, view, database);
    page->setObjectName(name);
    page->Create(0u, view);
    return page;
}

class Shell : public ShellFixture {
protected:
    // Leaves mario logged in and the application object made, but no frame yet. Modules and page
    // creators have to be set before start(), which loads the modules and builds the panel's pages
    // from them.
    void SetUp() override {
        ShellFixture::SetUp();
        addUser("mario", "Segreta1");
        addUser("luigi", "Altra2");
        ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("mario", "Segreta1"));
        m_app = std::make_unique<CDorvoMDIApp>();
        // The hook notes the length asked for and returns at once, so a test can compare the
        // sequence of waits without sitting through it. It captures this fixture, which is why
        // TearDown puts an empty one back.
        CMainFrame::SetPauseForTesting([this](int ms) { m_pauses << ms; });
    }
    void TearDown() override {
        // The timer goes first because its callback writes to members of this fixture. The frame
        // is then destroyed while the application object still exists; m_app may already be null,
        // as a test can reset it before it ends a library.
        m_loginTimer.reset();
        if (m_app)
            m_app->DestroyMainFrame();
        m_app.reset();
        // The creators are static and may capture the fixture or a test's local variables. They
        // are dropped once the frame that could call them is gone, so the next test starts with no
        // page registered.
        CViewMain::UnregisterPageCreators();
        IDorvoMainFrameBroker::SetPartnerEditor({}, {});
        CMainFrame::SetPauseForTesting({});
        ShellFixture::TearDown();
    }

    void addUser(const QString& name, const QString& password) {
        // The password is stored as CPasswordHash::Make returns it, the form the login check
        // reads. The ID comes from the generator, so tests that need it ask the logged user for
        // GetIDUSER() instead of assuming a number.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, ?, ?, 'ADM', 'A')",
                        {name, CPasswordHash::Make(password, 1000)});
    }
    // Every kind of page gets a creator naming its pages after the kind.
    void registerAllPages() {
        // The number in the name is the kind, not the slot: the warehouse desk is kind 2 and sits
        // in slot 0 as "page2". The kind is captured by value because the creator runs long after
        // this loop. A later registration for the same kind takes the place of this one, which
        // some tests use.
        for (int kind = 0; kind < CViewMain::kPageKinds; ++kind)
            CViewMain::RegisterPageCreator(static_cast<CViewMain::EPage>(kind),
                                           {[this, kind](CViewMain* view, CDatabase* database) {
                                                // Counts creations over the whole test, rebuilds
                                                // included, so a test notes the value before an
                                                // action and compares the difference.
                                                ++m_pagesMade;
                                                return makePage(view, database, QString("page%1").arg(kind));
                                            },
                                            {}});
    }

    // The program's start after the login, in its order: modules, templates, the frame, the
    // control panel opened while the frame is hidden, then the frame shown.
    void start() {
        // May be called again in the same test after DestroyMainFrame(), which is how the tests
        // check what is kept from one start to the next.
        m_app->LoadModules();
        m_app->RegisterDocTemplates();
        ASSERT_TRUE(m_app->CreateMainFrame());
        CDorvoCommandLineInfo info;
        ASSERT_TRUE(m_app->ProcessShellCommand(info));
        frame()->ActivateFrame(SW_SHOWMAXIMIZED);
        // Lets the pending show, resize and activation events arrive, so that geometry, title and
        // active window are settled before a test reads them.
        QApplication::processEvents();
    }
    CMainFrame* frame() { return m_app->GetMainFrame(); }
    QMdiArea* area() { return frame()->GetMdiArea(); }
    // Null when no panel is open or its widget is of another class. The helpers below use the
    // result unchecked, so they are for use after the panel has been opened.
    CViewMain* view() {
        QMdiSubWindow* panel = frame()->FindControlPanel();
        return panel ? qobject_cast<CViewMain*>(panel->widget()) : nullptr;
    }
    // Titles come in tab order, which is not slot order by number: a slot without a page has no
    // tab. With modules 0, 2 and 4, "Società" is tab 0 but slot 3.
    QStringList tabs() {
        QStringList titles;
        for (int i = 0; i < view()->GetTabCtrl()->GetItemCount(); ++i) {
            QString t;
            view()->GetTabCtrl()->GetPageTitle(i, t);
            titles << t;
        }
        return titles;
    }
    QString activeTab() {
        QString t;
        view()->GetTabCtrl()->GetActivePageTitle(t);
        return t;
    }
    // A window of another kind, closing for good.
    QMdiSubWindow* openWindow(const QString& title) {
        auto* w = new QMdiSubWindow;
        w->setWidget(new QLabel(title));
        // Qt does not set this attribute on a subwindow the caller creates. Without it a closed
        // window would just be hidden and stay in the area's list, and the window titles the tests
        // compare would still name it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(title);
        area()->addSubWindow(w);
        w->show();
        area()->setActiveSubWindow(w);
        return w;
    }
    QStringList windowTitles() { return MdiWindowTitles(area()); }
    QString activeTitle() { return MdiActiveTitle(area()); }
    // Sends the id straight to the frame's dispatch, with no menu action involved at this end.
    // Tests that must prove the entry itself works call trigger() on the action instead.
    void command(UINT id) { frame()->OnCmdMsg(id); }

    // The login dialogs to come take these pairs in turn; none left: Annulla.
    void answerLogins(QList<std::pair<QString, QString>> pairs) {
        // The pairs live in a member because the timer works through a pointer to them after this
        // function has returned. Call it before the command that opens the login: that command
        // does not come back until the dialogs are answered. A second call replaces both the list
        // and the timer, while m_loginsShown goes on counting.
        m_logins = std::move(pairs);
        m_loginTimer = AnswerLogins(&m_logins, [this](CDlgLogin*) { ++m_loginsShown; });
    }
    // The texts gathered since the responder was made or last cleared, in order; a test that cares
    // about one command clears it first.
    QStringList messages() const { return MessageTexts(*m_responder); }
    // The framework's plug-in and the partners library, entered as the program enters them.
    static void loadPartnersLibrary() {
        // The framework's plug-in is entered before the library that builds on it. The QLibrary
        // objects are local, but destroying one does not unload its file, so both stay in the
        // process and tests that run later may find them there.
        for (const char* name : {"/libDorvoDlgLib.so", "/libDorvoDlg.so"}) {
            QLibrary plugin(QString(CORVABIZ_BIN_DIR) + name);
            ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
            auto init = reinterpret_cast<void (*)()>(plugin.resolve("DorvoPluginInitDLL"));
            ASSERT_NE(init, nullptr);
            init();
        }
    }

    // Null after a test has reset it by hand; otherwise it lives until TearDown.
    std::unique_ptr<CDorvoMDIApp> m_app;
    std::unique_ptr<QTimer> m_loginTimer;
    QList<std::pair<QString, QString>> m_logins;
    QList<int> m_pauses;
    int m_loginsShown = 0;
    int m_pagesMade = 0;
};

// One row per menu entry: popup, caption, id, shortcut, enabled ("-" a separator).
QStringList menuTable(QMenuBar* bar) {
    // Walks one level down. An entry that opens a submenu gives just its name, as in "&File|popup
    // Strumenti", and its contents are left for another test to check. Items of the bar that have
    // no menu are skipped.
    QStringList rows;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                rows << top->text() + "|-";
            } else if (a->menu()) {
                rows << top->text() + "|popup " + a->text();
            } else {
                // Caption and shortcut share the action's text, split by a tab: "&Vai a
                // pagina...\tCtrl+G" gives "&Vai a pagina..." and "Ctrl+G". With no tab the second
                // section is empty, hence the two bars in a row in "57602||off".
                const QString caption = a->text().section('\t', 0, 0);
                const QString shortcut = a->text().section('\t', 1);
                // Captions are put in by the two-argument arg(), which replaces both markers in
                // one pass, so a percent sign inside a caption is not taken for a marker.
                rows << QString("%1|%2|%3|%4|%5")
                            .arg(top->text(), caption)
                            .arg(a->data().toUInt())
                            .arg(shortcut, a->isEnabled() ? "on" : "off");
            }
        }
    }
    return rows;
}

TEST_F(Shell, MenusToolbarAndStatusBarAreTheProgramsOnTheControlPanel) {
    start();
    // What is enabled depends on the active window, so this has to hold before the table is
    // compared: with the panel in front, closing, printing and moving between pages are off.
    ASSERT_EQ(activeTitle(), "Pannello di controllo");
    // The rows follow the order of the menus, so a moved entry fails as well as a renamed one. The
    // row of the selection trees is computed because the trees exist just when the partners
    // library is loaded, and an earlier test in the same process may have done that.
    const QStringList expected = {
        "&File|&Chiudi|57602||off",
        "&File|-",
        "&File|Cambia &Utente|32776||on",
        "&File|Ute&nti...|32792||on",
        "&File|Configurazione...|32791||on",
        "&File|popup Strumenti",
        "&File|&Ricarica configurazione|32774||on",
        "&File|-",
        "&File|Imposta s&tampante...|57606||off",
        "&File|A&nteprima di stampa|57609||off",
        "&File|&Stampa...|57607||off",
        "&File|-",
        "&File|&Esci|57665||on",
        "&Visualizza|Pagina &avanti|58114|Ctrl+Pag. giù|off",
        "&Visualizza|Pagina &indietro|58115|Ctrl+Pag. su|off",
        "&Visualizza|&Prima pagina|101|Ctrl+Home|off",
        "&Visualizza|&Ultima pagina|102|Ctrl+Fine|off",
        "&Visualizza|&Vai a pagina...|103|Ctrl+G|off",
        "&Visualizza|-",
        "&Visualizza|Barra dei &menù|32782||off",
        "&Visualizza|Barra degli st&rumenti|59392||on",
        "&Visualizza|Barra degli sti&li|32780||on",
        "&Visualizza|Barra di st&ato|59393||on",
        "&Visualizza|-",
        QString("&Visualizza|&Alberi di selezione|32771||%1").arg(frame()->GetTreeCollection() ? "on" : "off"),
        "&Visualizza|popup Temi",
        "F&inestra|In &cascata|57650||on",
        "F&inestra|A&ffianca|57651||on",
        "F&inestra|Finestra &precedente|32770||on",
        "F&inestra|Finestra &successiva|32769||on",
        "&?|Controlla aggiornamenti...|32786||on",
        "&?|Avvia assistenza remota...|32790||on",
        "&?|-",
        "&?|Infor&mazioni su corvaBiz...|57664||on",
    };
    EXPECT_EQ(menuTable(frame()->menuBar()), expected);
    // The page shortcuts are the keys of those commands.
    EXPECT_EQ(frame()->GetCommand(58114)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // The key name in the caption, such as "Ctrl+Pag. giù", is text for the user; the key that
    // works is the action's own shortcut, so the two are checked apart.
    EXPECT_EQ(frame()->GetCommand(103)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    QStringList tools;
    for (QAction* a : frame()->GetToolBar()->actions())
        tools << (a->isSeparator() ? QString("-") : QString("%1 %2").arg(a->data().toUInt()).arg(a->toolTip()));
    EXPECT_EQ(tools, QStringList({"57607 Stampa", "-", "32768 Pannello di controllo", "32770 Finestra precedente",
                                  "32769 Finestra successiva"}));
    // "Stampa" shows the program's print picture.
    const QImage print = frame()->GetCommand(57607)->icon().pixmap(QSize(16, 16)).toImage();
    // Two null images compare equal, so without this check a missing picture on both sides would
    // pass the next comparison. Icons have no comparison of their own and are therefore drawn at
    // 16 by 16 and compared as images.
    EXPECT_FALSE(print.isNull());
    EXPECT_EQ(print, CIconTable::GetIcon(11372).pixmap(QSize(16, 16)).toImage());
    EXPECT_EQ(frame()->statusBar()->currentMessage(), "Pronto");
    EXPECT_EQ(frame()->GetPagePane()->text(), "");
    EXPECT_FALSE(frame()->GetPagePane()->isEnabled());
    // The first start: toolbar at the top, theme bar at the right.
    EXPECT_EQ(frame()->toolBarArea(frame()->GetToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame()->toolBarArea(frame()->GetThemeBar()), Qt::RightToolBarArea);

    // A stored normal placement still shows the frame maximised.
    frame()->showNormal();
    // The frame has just been taken out of its maximised state; otherwise the last check would
    // hold from start() already. The small stored rectangle must lose to the state asked for in
    // ActivateFrame().
    frame()->m_dataFrameWP.showCmd = SW_SHOWNORMAL;
    frame()->m_dataFrameWP.rcNormalPosition = QRect(10, 10, 400, 300);
    frame()->ActivateFrame(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame()->isMaximized());
}

TEST_F(Shell, ThePanelNeverClosesAndTheWindowsCycleThroughIt) {
    start();
    openWindow("Uno");
    openWindow("Due");
    // Run by hand so that the enabled flags speak of the window just made active before they are
    // read.
    frame()->UpdateCommandUI();
    EXPECT_TRUE(frame()->GetCommand(57602)->isEnabled());
    EXPECT_TRUE(frame()->GetCommand(57607)->isEnabled());

    command(CMainFrame::ID_PANNELLO_CONTROLLO);
    EXPECT_EQ(activeTitle(), "Pannello di controllo");
    EXPECT_FALSE(frame()->GetCommand(57602)->isEnabled());
    QStringList forward;
    // Three steps for three windows make a full circle. The order is that of opening, panel,
    // "Uno", "Due", and both directions wrap round at the ends, so the backward loop starts from
    // the panel again.
    for (int i = 0; i < 3; ++i) {
        command(CMainFrame::ID_FINESTRA_SUCCESSIVA);
        forward << activeTitle();
    }
    EXPECT_EQ(forward, QStringList({"Uno", "Due", "Pannello di controllo"}));
    QStringList back;
    for (int i = 0; i < 3; ++i) {
        command(CMainFrame::ID_FINESTRA_PRECEDENTE);
        back << activeTitle();
    }
    EXPECT_EQ(back, QStringList({"Due", "Uno", "Pannello di controllo"}));
    // F6 and Shift+F6 are the same commands from the keyboard.
    QStringList keys;
    // From the panel, three plain presses give "Uno", "Due" and the panel; the fourth, with Shift,
    // goes one back from the panel to "Due". That leaves "Due" in front, so the test returns to
    // the panel before it tries to close it.
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
        QTest::keyClick(area(), Qt::Key_F6, modifiers);
        keys << activeTitle();
    }
    EXPECT_EQ(keys, QStringList({"Uno", "Due", "Pannello di controllo", "Due"}));
    command(CMainFrame::ID_PANNELLO_CONTROLLO);

    // Neither "Chiudi" nor the tab's close button nor Ctrl+N makes a second one or closes it.
    command(ID_FILE_CLOSE);
    // Closes the subwindow directly, the way its own close button would, so the panel itself has
    // to refuse and not just the command.
    frame()->FindControlPanel()->close();
    QApplication::processEvents();
    // Steps away to "Uno" so that the next call has something to show: OnFileNew() must bring the
    // existing panel to the front and not add a second one.
    command(CMainFrame::ID_FINESTRA_SUCCESSIVA);
    m_app->OnFileNew();
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo", "Uno", "Due"}));
    EXPECT_EQ(activeTitle(), "Pannello di controllo");
    // Another window closes.
    command(CMainFrame::ID_FINESTRA_SUCCESSIVA);
    // The step before went from the panel to "Uno", so that is the window closed here and "Due" is
    // the one left beside the panel.
    command(ID_FILE_CLOSE);
    QApplication::processEvents();
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo", "Due"}));
}

// After the start the control panel is the active window, maximised in the frame: the title
// names it, "Chiudi" is off for it and on (and closing) for another window, the window menu
// checks it.
TEST_F(Shell, AfterTheStartThePanelIsActiveAndMaximised) {
    start();
    QMdiSubWindow* panel = frame()->FindControlPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(area()->activeSubWindow(), panel);
    EXPECT_TRUE(panel->isMaximized());
    // The maximised flag alone could be set on a window laid out wrongly, so the geometry is
    // compared with the viewport, in whose coordinates subwindows are placed.
    EXPECT_EQ(panel->geometry(), area()->viewport()->rect());
    EXPECT_EQ(frame()->windowTitle(), "corvaBiz [prova] - mario () - Pannello di controllo");
    EXPECT_FALSE(frame()->GetCommand(57602)->isEnabled());
    // No menu is opened in this test, so the preparation of the window list is called by hand. Of
    // the entries, just the numbered one of the active window may carry the check.
    frame()->OnWindowMenuPrepare();
    QStringList checked;
    for (QAction* a : frame()->GetWindowMenu()->actions())
        if (a->isChecked())
            checked << a->text();
    EXPECT_EQ(checked, QStringList({"&1 Pannello di controllo"}));

    openWindow("Uno");
    frame()->UpdateCommandUI();
    EXPECT_TRUE(frame()->GetCommand(57602)->isEnabled());
    EXPECT_EQ(frame()->windowTitle(), "corvaBiz [prova] - mario () - Uno");
    // Goes through the action itself, which proves that the entry is connected. Qt ignores a
    // trigger on a disabled action, so the window would stay open if the entry were still off.
    frame()->GetCommand(57602)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo"}));
    EXPECT_EQ(activeTitle(), "Pannello di controllo");
}

// The themes carry Italian names, each one a style this installation has; choosing one applies
// and keeps it; a kept theme the installation lacks leaves the current one.
TEST_F(Shell, TheThemesAreNamedInItalianAndEachOneApplies) {
    // The style belongs to the whole process, so the one found here is put back at the end for the
    // tests that follow.
    const QString before = QApplication::style()->name();
    start();
    QStringList captions;
    for (const CMainFrame::STheme& theme : CMainFrame::Themes())
        captions << QString::fromUtf8(theme.caption);
    ASSERT_FALSE(captions.isEmpty());
    QStringList menu, bar;
    for (QAction* a : frame()->GetThemes()->actions())
        menu << a->text();
    for (QAction* a : frame()->GetThemeBar()->actions())
        bar << a->text();
    EXPECT_EQ(menu, captions);
    EXPECT_EQ(bar, captions);
    // A caption equal to a style key would mean that Qt's own name was shown in place of the
    // Italian one; the comparison ignores case, as style keys do.
    for (const QString& caption : captions)
        EXPECT_FALSE(QStyleFactory::keys().contains(caption, Qt::CaseInsensitive)) << caption.toStdString();
    // An action carries two names: its text is the caption and its object name is the style key.
    // The key is what must be applied and what must be stored, so a changed caption leaves the
    // stored choice valid.
    for (QAction* theme : frame()->GetThemes()->actions()) {
        SCOPED_TRACE(theme->text().toStdString());
        theme->trigger();
        EXPECT_EQ(frame()->GetThemes()->checkedAction(), theme);
        EXPECT_EQ(QApplication::style()->name().toLower(), theme->objectName().toLower());
        QString kept;
        admin()->GetRegistry()->GetUserStringValue("CMainFrame\\Tema", kept);
        EXPECT_EQ(kept, theme->objectName());
    }
    // The loop ended on the last theme, which is now current. An unknown name is stored while no
    // frame exists, and the next start must leave that style in place instead of falling back to
    // another.
    const QString last = QApplication::style()->name();
    m_app->DestroyMainFrame();
    admin()->GetRegistry()->SetUserStringValue("CMainFrame\\Tema", "Windows9x");
    start();
    EXPECT_EQ(QApplication::style()->name(), last);
    QApplication::setStyle(before);
}

// "Alberi di selezione" shows and hides the partners library's trees panel, checked while it
// shows; whether it shows is kept at the close for the next start (hidden the first time).
TEST_F(Shell, TheSelectionTreesToggleAndAreKeptForTheNextStart) {
    // The library has to be in the process before start(), because the frame gets its trees panel
    // while the program starts.
    loadPartnersLibrary();
    start();
    // A QPointer turns null when its object is deleted, which is how the loop below can tell that
    // the panel went together with the frame.
    QPointer<QWidget> trees = frame()->GetTreeCollection();
    ASSERT_NE(trees, nullptr);
    EXPECT_STREQ(trees->metaObject()->className(), "CDlgTreeCollection");
    EXPECT_EQ(trees->parentWidget(), frame());
    EXPECT_TRUE(trees->isHidden());
    QAction* item = frame()->GetCommand(CMainFrame::ID_ALBERI_SELEZIONE);
    frame()->UpdateCommandUI();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(trees->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(trees->findChild<CDorvoTabCtrl*>()->GetItemCount(), 5) << "its trees";

    // The panel is visible when the first pass closes the frame, so the next start must show it.
    // That pass then closes the panel from its own window, so the second pass must find it hidden.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // Closed before it is destroyed, since whether the panel shows is kept at the close.
        frame()->close();
        m_app->DestroyMainFrame();
        EXPECT_TRUE(trees.isNull()) << "the panel goes with the frame";
        start();
        trees = frame()->GetTreeCollection();
        ASSERT_NE(trees, nullptr);
        frame()->UpdateCommandUI();
        EXPECT_EQ(trees->isVisible(), shown);
        // The earlier action belonged to the frame just destroyed, so the pointer is fetched again
        // from the new one.
        item = frame()->GetCommand(CMainFrame::ID_ALBERI_SELEZIONE);
        EXPECT_EQ(item->isChecked(), shown);
        if (shown) {
            // Closed from its own window: hidden, and kept so.
            trees->close();
            EXPECT_TRUE(trees->isHidden());
            frame()->UpdateCommandUI();
            EXPECT_FALSE(item->isChecked());
        }
    }
    EXPECT_TRUE(trees->isHidden());
    EXPECT_EQ(m_responder->Count(), 0) << m_responder->LastText().toStdString();
}

TEST_F(Shell, TheTitleIsComposedOnceAndConfConsumed) {
    start();
    const QString title = "corvaBiz [prova] - mario () - Pannello di controllo";
    EXPECT_EQ(frame()->windowTitle(), title);
    // Repeated on purpose: composing from the finished title instead of from its parts would add
    // the window's name once more at each call.
    for (int i = 0; i < 3; ++i)
        frame()->OnUpdateFrameTitle();
    EXPECT_EQ(frame()->windowTitle(), title);

    // "/conf prova" names the configuration, never a file to open.
    CDorvoCommandLineInfo info;
    // "/conf" takes the argument that follows it. Left alone, "prova" would be read as a file name
    // and the shell command would try to open it; here the file name stays empty and the panel
    // already open remains the sole window.
    CCommandLineInfo::ParseCommandLine(info, {"/conf", "prova"});
    ASSERT_EQ(info.m_strConfigurazione, "prova");
    m_responder->Clear();
    EXPECT_TRUE(m_app->ProcessShellCommand(info));
    EXPECT_TRUE(info.m_strFileName.isEmpty());
    EXPECT_EQ(m_responder->Count(), 0) << messages().join(" | ").toStdString();
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo"}));
}

TEST_F(Shell, TemplatesWithoutTheirViewSayTheFunctionIsNotThereYet) {
    start();
    EXPECT_NE(m_app->GetDocTemplate(21), nullptr);
    // A template can be asked for by number or by the class name of its view, and both ways must
    // give the same object.
    EXPECT_EQ(m_app->GetDocTemplate("CViewMain"), m_app->GetDocTemplate(21));
    EXPECT_EQ(m_app->GetDocTemplate("CRicercaEffettiView"), m_app->GetDocTemplate(3));
    EXPECT_TRUE(m_app->HasView(21));
    EXPECT_TRUE(m_app->HasView(13)) << "the report preview is in the program";
    // Views no module library brings yet (the partner card's may be loaded by another test).
    for (int number : {6}) {
        SCOPED_TRACE(number);
        EXPECT_NE(m_app->GetDocTemplate(number), nullptr);
        m_responder->Clear();
        // The template is registered but nothing supplies its view, so opening it returns null and
        // tells the user once, with no window left behind.
        EXPECT_EQ(m_app->OpenDocTemplate(number), nullptr);
        ASSERT_EQ(m_responder->Count(), 1);
        EXPECT_EQ(m_responder->Requests().first().text, kShellNonDisponibile);
        // The type packs buttons and icon into one value; the mask keeps the icon bits, so the
        // check does not depend on which buttons the box has.
        EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONINFORMATION);
    }
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo"}));
}

// --- Change of user

TEST_F(Shell, ChangeOfUserCancelledChangesNothing) {
    start();
    // With an empty list the first dialog is cancelled. One dialog, no message and the same user
    // show that a cancel does not count as a wrong attempt.
    answerLogins({});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    EXPECT_EQ(m_loginsShown, 1);
    EXPECT_EQ(admin()->GetUser()->GetUSERNAME(), "mario");
    EXPECT_EQ(m_responder->Count(), 0);
}

TEST_F(Shell, ChangeOfUserAfterTwoWrongPairsPausingLonger) {
    start();
    openWindow("Uno");
    // A wrong password and an unknown name give the same message, so the answer does not tell
    // which half was wrong. The waits grow by one second for each failure, 1000 then 2000, and the
    // third pair logs luigi in without another.
    answerLogins({{"luigi", "no"}, {"nessuno", "Altra2"}, {"luigi", "Altra2"}});
    command(CMainFrame::ID_CAMBIA_UTENTE_BANCO);
    EXPECT_EQ(m_loginsShown, 3);
    EXPECT_EQ(messages(), QStringList({kWrong, kWrong}));
    EXPECT_EQ(m_pauses, QList<int>({1000, 2000}));
    EXPECT_EQ(admin()->GetUser()->GetUSERNAME(), "luigi");
    EXPECT_EQ(frame()->windowTitle(), "corvaBiz [prova] - luigi () - Pannello di controllo");
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo"}));
}

TEST_F(Shell, ThreeWrongPairsKeepThePreviousUser) {
    start();
    const long id = admin()->GetUser()->GetIDUSER();
    // Four pairs for three attempts: the last one is right, and would log mario in if a fourth
    // dialog came up. The count of three shows that it does not.
    answerLogins({{"luigi", "a"}, {"luigi", "b"}, {"mario", "c"}, {"mario", "Segreta1"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    EXPECT_EQ(m_loginsShown, 3);
    EXPECT_EQ(messages(), QStringList({kWrong, kWrong, kWrong}));
    EXPECT_EQ(m_pauses, QList<int>({1000, 2000, 3000}));
    // The id is compared as well as the name, so a user record left half changed by the failed
    // attempts would show.
    EXPECT_EQ(admin()->GetUser()->GetIDUSER(), id);
    EXPECT_EQ(admin()->GetUser()->GetUSERNAME(), "mario");
}

TEST_F(Shell, TheSameUserKeepsEveryWindowAndTheActivePage) {
    // Set before start(), which loads the modules. Codes 0 and 2 bring one page each and code 4
    // brings two, "Articoli" and "Magazzino", hence four tabs.
    runModules({0, 2, 4});
    registerAllPages();
    start();
    ASSERT_EQ(tabs(), QStringList({"Società", "Soggetti", "Articoli", "Magazzino"}));
    view()->GetTabCtrl()->ActivatePage(QStringLiteral("Articoli"));
    openWindow("Uno");
    // Compared as a difference: one more creation for each of the four tabs means that the pages
    // were rebuilt once, although the same user came back and the windows stayed open.
    const int made = m_pagesMade;
    answerLogins({{"mario", "Segreta1"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    EXPECT_EQ(m_pagesMade, made + 4) << "the pages are built again";
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo", "Uno"}));
    EXPECT_EQ(activeTab(), "Articoli");
}

TEST_F(Shell, AnotherUserClosesAllButThePanelAndFindsItsPageByTitle) {
    runModules({0, 2, 4});
    registerAllPages();
    // Luigi's panel has no "Articoli" page.
    CViewMain::RegisterPageCreator(CViewMain::pageArticoli, {[](CViewMain* view, CDatabase* database) {
                                                                  // Returning null leaves the slot without a tab while
                                                                  // the other pages are made as usual. The creator
                                                                  // runs again at each change of user, so it sees the
                                                                  // user of that moment. The cast gives both returns
                                                                  // of the lambda the same type.
                                                                  if (admin()->GetUser()->GetUSERNAME() == "luigi")
                                                                      return static_cast<CViewMain::CPage*>(nullptr);
                                                                  return makePage(view, database, "articoli");
                                                              },
                                                              {}});
    start();
    // For mario this is the tab at index 3; for luigi, who lacks "Articoli", the same title is at
    // index 2. Finding it active after the change proves that the page is looked up by title and
    // not by position.
    view()->GetTabCtrl()->ActivatePage(QStringLiteral("Magazzino"));
    openWindow("Uno");
    openWindow("Due");
    answerLogins({{"luigi", "Altra2"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    QApplication::processEvents();
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo"}));
    EXPECT_EQ(tabs(), QStringList({"Società", "Soggetti", "Magazzino"}));
    EXPECT_EQ(activeTab(), "Magazzino");

    // Back to mario on "Articoli", then luigi, who lacks it: the tab control's own choice.
    answerLogins({{"mario", "Segreta1"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    // Chosen because luigi has no page of this title, so the lookup by title finds nothing. The
    // panel then shows the first tab.
    view()->GetTabCtrl()->ActivatePage(QStringLiteral("Articoli"));
    answerLogins({{"luigi", "Altra2"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    EXPECT_EQ(tabs(), QStringList({"Società", "Soggetti", "Magazzino"}));
    EXPECT_EQ(activeTab(), "Società");
}

// --- The control panel's pages

TEST_F(Shell, PageTableByModuleCodes) {
    // The codes are the whole set running in that case, and a page is written as slot, title and
    // kind, with the module added where the row carries one.
    struct Case {
        QList<int> codes;
        QStringList pages; // slot:title:kind
    };
    // Two rules run through the table. For the desk, 26 wins over 33, then comes 20, and 21 counts
    // when none of them runs: {20, 26, 33} gives kind 0, {20, 33} kind 1, {20, 21} kind 2.
    // Warehouse codes fill slot 7 first and then 12 and 13, so 22 sits in slot 7 alone but in slot
    // 12 beside 4.
    const QList<Case> cases = {
        {{21}, {"0:Banco:3"}},
        {{20, 26, 33}, {"0:Banco:0", "1:Sala:4"}},
        {{20, 33}, {"0:Banco:1", "1:Sala:4"}},
        {{20}, {"0:Banco:2"}},
        {{20, 21}, {"0:Banco:2"}},
        // The restaurant and touch desks without 20 are a counter too.
        {{29, 33}, {"0:Banco:1", "1:Sala:4", "6:Articoli:9", "7:Ristorazione:10:29"}},
        {{26}, {"0:Banco:0"}},
        // Each warehouse code running has its page, the first under slot 7.
        {{4, 22}, {"6:Articoli:9", "7:Magazzino:10:4", "12:Distributore:10:22"}},
        {{22}, {"7:Distributore:10:22"}},
        {{4, 29}, {"1:Sala:4", "6:Articoli:9", "7:Magazzino:10:4", "12:Ristorazione:10:29"}},
        {{4, 19, 27}, {"6:Articoli:9", "7:Magazzino:10:4", "12:Magazzino moda:10:19", "13:Ortofrutta:10:27"}},
        {{5, 29}, {"1:Sala:4", "2:Pannello:5", "6:Articoli:9", "7:Agente:10:5", "12:Ristorazione:10:29"}},
        {{0, 2, 4, 17, 18}, {"3:Società:6", "4:Soggetti:7", "6:Articoli:9", "7:Magazzino:10:4"}},
        {{1, 7, 8, 15, 32},
         {"5:Contatti:8", "8:Vuoti:11", "9:Scadenzario:12", "10:Contabilità:13", "11:Pubblicità Esterna:14"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QStringList pages;
        // The page table asks a function which codes run, so the cases need neither a frame nor a
        // change to the database.
        for (const CViewMain::SPageRow& row : CViewMain::PageTable([&c](int code) { return c.codes.contains(code); }))
            pages << QString("%1:%2:%3").arg(row.slot).arg(row.title).arg(row.page) +
                         (row.module ? QString(":%1").arg(row.module) : QString());
        EXPECT_EQ(pages, c.pages) << QString::number(c.codes.size()).toStdString();
    }
}

TEST_F(Shell, ThePanelShowsThePagesThatHaveACreator) {
    // With 20, 26 and 33 together the desk is the touch one, so slot 0 must later hold the page of
    // kind 0.
    runModules({20, 26, 33, 4});
    start();
    EXPECT_EQ(tabs(), QStringList()) << "no creator, no page";
    // Maximised: a tab that fills the MDI area.
    EXPECT_EQ(frame()->FindControlPanel()->geometry(), area()->viewport()->rect());

    registerAllPages();
    // A reload is enough to build the pages: creators registered after the start are picked up
    // without making the frame again.
    m_app->OnRicaricaConfigurazione();
    EXPECT_EQ(tabs(), QStringList({"Banco", "Sala", "Articoli", "Magazzino"}));
    EXPECT_EQ(view()->GetSlot(0)->objectName(), "page0") << "the touch desk";
    // Every kind has a creator by now, but slot 2 belongs to module 5, which is not running. A
    // creator alone does not make a page.
    EXPECT_EQ(view()->GetSlot(2), nullptr);
}

TEST_F(Shell, TheLastPageIsKeptPerUser) {
    runModules({0, 2, 4});
    registerAllPages();
    start();
    // Positions count from 0, so 2 is "Articoli", after "Società" and "Soggetti".
    view()->GetTabCtrl()->ActivatePage(2);
    const long id = admin()->GetUser()->GetIDUSER();
    m_app->DestroyMainFrame();
    QString stored;
    // The name is spelled out here to pin its form, with the id filled to three digits: user 7
    // would have "Utente007\LastTab". Further down the program's own LastTabValueName() is used to
    // write to it.
    ASSERT_TRUE(admin()->GetRegistry()->GetUserStringValue(QString::asprintf("Utente%03ld\\LastTab", id), stored));
    EXPECT_EQ(stored, "2");

    ASSERT_TRUE(m_app->CreateMainFrame());
    m_app->OnFileNew();
    EXPECT_EQ(activeTab(), "Articoli");

    // Out of range (as many as the tabs) and not a number: the first page.
    for (const QString& value : {QString("4"), QString("-1"), QString("due")}) {
        SCOPED_TRACE(value.toStdString());
        // Destroying the frame stores its current tab, so the bad value has to be written after
        // that and before the next frame is made; in the other order it would be overwritten. With
        // four tabs the valid values run from 0 to 3, which makes 4 the first one out of range.
        m_app->DestroyMainFrame();
        admin()->GetRegistry()->SetUserStringValue(CViewMain::LastTabValueName(id), value);
        ASSERT_TRUE(m_app->CreateMainFrame());
        m_app->OnFileNew();
        EXPECT_EQ(activeTab(), "Società");
    }
}

TEST_F(Shell, ATablesBillGoesToTheRestaurantDeskOnly) {
    runModules({20, 4});
    QList<QList<long>> bills;
    registerAllPages();
    // Takes the place of the plain creator for this kind. The second function receives a table's
    // bill and just records its three numbers, so the test can see what arrived and how often.
    CViewMain::RegisterPageCreator(
        CViewMain::pageBancoRistorazione,
        {[](CViewMain* view, CDatabase* database) { return makePage(view, database, "ristorazione"); },
         [&bills](CViewMain::CPage*, long room, long table, long order) { bills.append({room, table, order}); }});
    start();
    ASSERT_EQ(view()->GetSlot(0)->objectName(), "page2") << "the warehouse desk";
    IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get();
    ASSERT_EQ(broker, frame());
    // Modules 20 and 4 give the warehouse desk, which was registered without a bill function, so
    // the request has nowhere to go and must vanish without a trace.
    broker->PostEmettiContoTavolo(3, 12, -1);
    // Two rounds of events, so that a step which posts another one in its turn is also delivered
    // before the list is read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(bills.isEmpty()) << "dropped without a restaurant desk";

    runModules({20, 33, 4});
    m_app->OnRicaricaConfigurazione();
    // Another tab is put in front on purpose: the final check then shows that the bill itself
    // brought "Banco" forward.
    view()->GetTabCtrl()->ActivatePage(QStringLiteral("Magazzino"));
    broker->PostEmettiContoTavolo(3, 12, 77);
    EXPECT_TRUE(bills.isEmpty()) << "posted, not sent";
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(bills, QList<QList<long>>({{3, 12, 77}}));
    // Room, table and ticket arrive whole, past 16 bits too.
    broker->PostEmettiContoTavolo(70000, 12, 90000);
    QApplication::processEvents();
    QApplication::processEvents();
    // Cut to 16 bits, 70000 would arrive as 4464 and 90000 as 24464. value(1) gives an empty list
    // if the second bill never came, so the test fails on the comparison instead of reading past
    // the end.
    EXPECT_EQ(bills.value(1), QList<long>({70000, 12, 90000}));
    EXPECT_EQ(activeTab(), "Banco");
}

TEST_F(Shell, ThePartnerEditorAnswersThroughTheBroker) {
    start();
    IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get();
    ASSERT_NE(broker, nullptr);
    // With no editor set, an insertion answers -1, where a new id would be, and a change answers
    // 0, for not done.
    EXPECT_EQ(broker->InserisciAzienda(frame(), 1), -1);
    EXPECT_EQ(broker->ModificaAzienda(frame(), 5), 0);
    // The windows' partner editor is the program's, over the broker: without the editor's
    // library the user is told.
    m_app->RegisterShellServices();
    ASSERT_NE(CPartnerEditorHost::Get(), nullptr);
    m_responder->Clear();
    EXPECT_EQ(CPartnerEditorHost::Insert(frame(), 1), -1);
    EXPECT_FALSE(CPartnerEditorHost::Modify(frame(), 5));
    // One message for the insertion and one for the change: the host tells the user, while its
    // return values stay those of a refusal.
    EXPECT_EQ(m_responder->Count(), 2);
    EXPECT_EQ(m_responder->LastText(), kNonDisponibile);
    QList<long> seen;
    IDorvoMainFrameBroker::SetPartnerEditor(
        [&seen](QWidget*, CDatabase* database, long relation) {
            seen << relation;
            return database ? 41L : -1L;
        },
        [&seen](QWidget*, CDatabase*, long id) {
            seen << id;
            return id == 5;
        });
    EXPECT_EQ(broker->InserisciAzienda(frame(), 2), 41);
    EXPECT_EQ(broker->ModificaAzienda(frame(), 5), 1);
    EXPECT_EQ(broker->ModificaAzienda(frame(), 6), 0);
    EXPECT_EQ(CPartnerEditorHost::Insert(frame(), 1), 41);
    EXPECT_TRUE(CPartnerEditorHost::Modify(frame(), 5));
    // In order of call: relation 2 and partners 5 and 6 through the broker, then relation 1 and
    // partner 5 through the host. Both ways end in the same editor.
    EXPECT_EQ(seen, QList<long>({2, 5, 6, 1, 5}));
    // The functions hold a reference to the local list above, so they are taken out before it
    // goes.
    IDorvoMainFrameBroker::SetPartnerEditor({}, {});
}

// --- Module codes

TEST_F(Shell, ANewDatabaseRunsPartnersCompaniesWarehouseCustomersAndSuppliers) {
    // Asked of the fresh copy before anything switches a module, so this is the set that tests
    // without runModules() start from. The inner query sorts the codes and LIST joins them into
    // one text.
    EXPECT_EQ(scalar(db(), "SELECT LIST(ID, ',') FROM (SELECT ID FROM MODULO WHERE F_ATTIVO <> 0 ORDER BY ID)"),
              "0,2,4,17,18");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM MODULO"), "24");
    EXPECT_EQ(scalar(db(), "SELECT DESCRIZIONE FROM MODULO WHERE ID = 22"), "Distributore");
    EXPECT_EQ(scalar(db(), "SELECT DESCRIZIONE FROM MODULO WHERE ID = 32"), "Contabilità");
    // start() is not called in this test, so the modules are loaded by hand before the application
    // is asked about them.
    ASSERT_TRUE(admin()->LoadActiveModules());
    EXPECT_EQ(admin()->GetActiveModules(), QList<int>({0, 2, 4, 17, 18}));
    EXPECT_TRUE(admin()->IsModuleActive(4));
    EXPECT_FALSE(admin()->IsModuleActive(5));
}

TEST_F(Shell, ReloadReadsTheModulesAgainAndKeepsTheActivePage) {
    registerAllPages();
    start();
    ASSERT_EQ(tabs(), QStringList({"Società", "Soggetti", "Articoli", "Magazzino"}));
    view()->GetTabCtrl()->ActivatePage(QStringLiteral("Magazzino"));
    // Adds two codes to those already running, unlike runModules(), which switches the rest off
    // first.
    db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (1, 32)");
    m_responder->Clear();
    command(32774);
    EXPECT_TRUE(admin()->IsModuleActive(1));
    EXPECT_EQ(tabs(), QStringList({"Società", "Soggetti", "Contatti", "Articoli", "Magazzino", "Contabilità"}));
    // "Contatti" went in before it, which moved this tab from index 3 to index 4; it is still the
    // active one because it is found again by title.
    EXPECT_EQ(activeTab(), "Magazzino");
    EXPECT_EQ(messages(), QStringList({"Configurazione ricaricata"}));
    EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONINFORMATION);
}

// --- Application commands

// The about command opens the about box; without the manager tools the options are not there.
TEST_F(Shell, AboutAndOptionsStandIns) {
    start();
    // The about box of the programs, modal, closed with "Chiudi".
    QString about;
    // Queued before the command because a modal box keeps the command from returning; the box's
    // own event loop then runs this function. If no dialog is up at that moment the text stays
    // empty and the comparison below fails.
    QTimer::singleShot(0, [&about] {
        if (auto* box = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
            about = QStringLiteral("%1 %2").arg(box->metaObject()->className(), box->windowTitle());
            box->OnOK();
        }
    });
    command(57664);
    EXPECT_EQ(about, "CDlgAboutMain Informazioni su " + QApplication::applicationName());
    EXPECT_EQ(m_responder->Count(), 0) << m_responder->LastText().toStdString();
    // With nothing in the program to open the options, the command must answer with the message
    // instead of doing nothing.
    command(32791);
    EXPECT_EQ(m_responder->LastText(), kShellNonDisponibile);
    // So are the tools of File > Strumenti.
    for (UINT tool : {32793u, 32794u, 32795u}) {
        m_responder->Clear();
        command(tool);
        EXPECT_EQ(m_responder->LastText(), kShellNonDisponibile) << tool;
    }
}

// "Utenti..." opens the user list of the partners library, browsed modally; without the library
// it says the function is not there.
TEST_F(Shell, UsersFromTheFileMenu) {
    start();
    command(32792);
    EXPECT_EQ(m_responder->LastText(), kShellNonDisponibile);

    // The framework's generic list action and the partners library, entered as the walk does.
    QLibrary framework(QString(CORVABIZ_BIN_DIR) + "/libDorvoDlgLib.so");
    QLibrary library(QString(CORVABIZ_BIN_DIR) + "/libDorvoDlg.so");
    // The framework's plug-in comes first in the list, as the partners library's user list is
    // opened through the generic list action it brings. Each is loaded, its entry point found and
    // then called.
    for (QLibrary* plugin : {&framework, &library}) {
        ASSERT_TRUE(plugin->load()) << plugin->errorString().toStdString();
        auto init = reinterpret_cast<void (*)()>(plugin->resolve("DorvoPluginInitDLL"));
        ASSERT_NE(init, nullptr);
        init();
    }
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* list = dynamic_cast<CDorvoListDialogCore*>(QApplication::activeModalWidget())) {
            shown = QStringLiteral("%1 %2").arg(list->metaObject()->className()).arg(list->GetOperation());
            // The list is modal, so it has to be closed here for the command below to return.
            list->OnCancel();
        }
    });
    m_responder->Clear();
    command(32792);
    EXPECT_EQ(shown, "CDlgListaUtenti 5");
    EXPECT_EQ(m_responder->Count(), 0) << m_responder->LastText().toStdString();
    // This entry point is looked up and called just if the library has it; the library is ended
    // after its dialog has closed.
    if (auto terminate = reinterpret_cast<void (*)()>(library.resolve("DorvoPluginTerminateDLL")))
        terminate();
}

// With the manager tools in the program "Configurazione..." opens the options; a module switched
// on there gets its control-panel page as soon as the options are confirmed.
TEST_F(Shell, TheOptionsSwitchAModuleAndThePanelFollows) {
    runModules({0, 2, 4});
    registerAllPages();
    start();
    ASSERT_EQ(tabs(), QStringList({"Società", "Soggetti", "Articoli", "Magazzino"}));
    QLibrary library(QString(CORVABIZ_BIN_DIR) + "/libDorvoMng.so");
    // Loaded after the start, with no entry point called: the options are looked up when the
    // command runs, so a library that arrives later is still found.
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* options = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!options)
            return;
        shown = QStringLiteral("%1 %2").arg(options->metaObject()->className(), options->windowTitle());
        // The box is found by its text, code and description together, and clicked as a user
        // would. OnOK() then confirms, and the panel must follow without a reload asked for by the
        // test.
        for (QCheckBox* box : options->findChildren<QCheckBox*>())
            if (box->text() == "1 - Contatti")
                box->click();
        options->OnOK();
    });
    m_responder->Clear();
    command(32791);
    EXPECT_EQ(shown, "CDlgDorvoOpzioni Opzioni");
    EXPECT_EQ(m_responder->Count(), 0) << m_responder->LastText().toStdString();
    EXPECT_TRUE(tabs().contains("Contatti")) << tabs().join(",").toStdString();
}

// With the manager tools in the program each entry of File > Strumenti opens its dialog, modal;
// the activation list opens to modify (it stores only then), the catalogues to browse.
TEST_F(Shell, TheToolsOfTheFileMenuOpenTheirDialogs) {
    start();
    QLibrary library(QString(CORVABIZ_BIN_DIR) + "/libDorvoMng.so");
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // Stays null unless the submenu is found under "&File"; it is searched here because the menu
    // table above does not look inside submenus.
    QMenu* tools = nullptr;
    for (QAction* top : frame()->menuBar()->actions())
        if (top->text() == "&File")
            for (QAction* a : top->menu()->actions())
                if (a->menu() && a->text() == "Strumenti")
                    tools = a->menu();
    ASSERT_NE(tools, nullptr);
    QStringList entries;
    for (QAction* a : tools->actions())
        entries << QStringLiteral("%1 %2").arg(a->text()).arg(a->data().toUInt());
    EXPECT_EQ(entries, QStringList({"Personalizzazione campi tabelle... 32793", "Trasferimenti dati... 32794",
                                    "Esporta tabelle in SQL... 32795", "Cataloghi... 32796"}));
    // The expected text is the dialog's class and title, followed for form dialogs by the number
    // of the operation they were opened with, as in the transfers' final 2.
    const struct {
        UINT command;
        const char* shown;
    } cases[] = {
        {32793, "CDlgAggiornaParametriTabelle Personalizzazione campi tabelle"},
        {32794, "CDlgGestioneEsportazioni Modifica trasferimenti dati 2"},
        {32795, "CDlgDorvoGrub Dorvo Grub"},
        {32796, "CDlgGestioneListino Gestione cataloghi"},
    };
    for (const auto& c : cases) {
        // Made anew for each tool, so that a dialog which fails to open leaves an empty text and
        // not the one of the tool before.
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = QStringLiteral("%1 %2").arg(dialog->metaObject()->className(), dialog->windowTitle());
            // The operation is added for dialogs derived from CDorvoFormDialog; the others would
            // have none to show, so their expected text ends with the title.
            if (auto* form = dynamic_cast<CDorvoWindow<CDialog>*>(dialog); form && form->inherits("CDorvoFormDialog"))
                shown += QStringLiteral(" %1").arg(int(form->GetOperation()));
            dialog->OnCancel();
        });
        m_responder->Clear();
        command(c.command);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(m_responder->Count(), 0) << m_responder->LastText().toStdString();
    }
}

// Without a default printer the start asks; Enter (the default button) goes on, No ends it.
TEST_F(Shell, NoDefaultPrinterAsksAndEnterGoesOn) {
    // What can be tested depends on the machine. Where a default printer exists the question is
    // not asked, so the test checks just that and ends.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        // A machine with a printer: nothing asked.
        EXPECT_TRUE(m_app->CheckDefaultPrinter());
        EXPECT_EQ(m_responder->Count(), 0);
        return;
    }
    EXPECT_TRUE(m_app->CheckDefaultPrinter()) << "the default answer";
    ASSERT_EQ(m_responder->Count(), 1);
    EXPECT_TRUE(m_responder->LastText().contains("<b>NON è INSTALLATA</b> una stampante predefinita"));
    EXPECT_TRUE(m_responder->LastText().contains("per stampare su carta\nsi consiglia di installare una stampante"));
    // previews and exports work without a printer: the box does not say otherwise, nor names a fax
    EXPECT_FALSE(m_responder->LastText().contains("non sarà possibile"));
    EXPECT_FALSE(m_responder->LastText().contains("Fax"));
    // No answer was prepared for the box above, so the responder gave the default one. This ties
    // that default to Yes, which is what Enter would press.
    EXPECT_EQ(CMessageBoxService::DefaultAnswer(m_responder->Requests().first().type), IDYES);
    // Prepared for the next box: with No the check returns false, which ends the start.
    m_responder->Answer(IDNO);
    EXPECT_FALSE(m_app->CheckDefaultPrinter());
}

// With no update address the check says none is set and where, as information, and asks no
// server.
TEST_F(Shell, AnUpdateCheckWithoutAnAddressSaysWhereToSetIt) {
    start();
    command(32786);
    ASSERT_EQ(m_responder->Count(), 1);
    const MessageBoxRequest& shown = m_responder->Requests().first();
    EXPECT_EQ(shown.type & MB_ICONMASK, MB_ICONINFORMATION);
    // The message is checked in parts: its opening, the name of the value to set and the file it
    // belongs in. The rest of the wording can change without touching the test.
    EXPECT_TRUE(shown.text.startsWith("Non è configurato alcun indirizzo per gli aggiornamenti.")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("\"URLUpdateInfo\"")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(CRegistry::File(HKEY_LOCAL_MACHINE))) << shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains("inesistente")) << shown.text.toStdString();
}

// Only the absolute path the machine's settings name, a regular executable file no group or
// other may write, is started, with no argument. With none named, the message says which
// setting names it.
TEST_F(Shell, RemoteAssistanceRunsOnlyTheSafeProgramOfTheMachineSettings) {
    start();
    command(32790);
    ASSERT_EQ(m_responder->Count(), 1);
    EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(m_responder->LastText(),
              "Non è configurato alcun programma di assistenza remota.\n\nIl programma si indica nel valore "
              "\"AssistenzaRemota\" della chiave \"SOFTWARE\\Helmark\" del file delle impostazioni della macchina:\n" +
                  CRegistry::File(HKEY_LOCAL_MACHINE));

    // The script writes what it was started with to the record, so the file's existence tells that
    // it ran and its contents tell how. Both sit in the test's own folder.
    const QString record = home() + "/argv.txt";
    const QString script = home() + "/assistenza.sh";
    ASSERT_TRUE(WriteRecordingScript(script, record));
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    struct Case {
        QString value;
        QFile::Permissions permissions;
        bool runs;
    };
    // Each refused case breaks one rule: a relative path, writing allowed to the group, writing
    // allowed to others, no execute permission, a folder in place of a file. The last case shows
    // that reading and executing by the group are accepted.
    const QList<Case> cases = {
        {"assistenza.sh", owner, false},
        {script, owner | QFile::WriteGroup | QFile::ExeGroup, false},
        {script, owner | QFile::WriteOther, false},
        {script, QFile::ReadOwner | QFile::WriteOwner, false},
        {home(), owner, false},
        {script, owner | QFile::ReadGroup | QFile::ExeGroup, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Removed at each pass, so that a record found afterwards can come just from this one.
        QFile::remove(record);
        QFile::setPermissions(script, c.permissions);
        CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark", "AssistenzaRemota", c.value);
        m_responder->Clear();
        command(32790);
        if (!c.runs) {
            EXPECT_EQ(messages(), QStringList({"Impossibile eseguire il programma di assistenza remota!"}));
            // A program started by mistake would run on its own and write its record a little
            // later; the short wait gives it time to do so before the record is looked for.
            QThread::msleep(50);
            EXPECT_FALSE(QFile::exists(record));
            continue;
        }
        EXPECT_EQ(m_responder->Count(), 0);
        const QStringList lines = ReadRecord(record);
        // The first line holds the number of arguments and the arguments themselves, so "0:" means
        // none; the second is the folder the program was started in. Paths are compared in
        // canonical form, as the folder may be reached through a symbolic link.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "0:") << "no argument";
        EXPECT_EQ(QFileInfo(lines[1]).canonicalFilePath(), QFileInfo(home()).canonicalFilePath())
            << "in the installation folder";
    }
}

} // namespace

// The program's own pages are the command trees; a change of user builds them again and they
// read the causals of the moment.
TEST_F(Shell, TheCommandTreesAreThePagesAndAChangeOfUserReadsTheCausalsAgain) {
    // Registered before start(), which builds the pages, and in place of the plain test pages, so
    // the slots hold the real command trees.
    CDorvoMDIApp::RegisterCommandTreePages();
    start();
    ASSERT_EQ(tabs(), QStringList({"Società", "Soggetti", "Articoli", "Magazzino"}));
    // Slots, not tab positions: the first tab is slot 3. The class names checked here are also
    // what makes the cast of slot 7 to a tree valid further on.
    const std::pair<int, const char*> pages[] = {
        {3, "CChildMainSocieta"}, {4, "CChildMainSoggetti"}, {6, "CChildMainArticolo"}, {7, "CChildMainMagazzino"}};
    for (const auto& [slot, name] : pages) {
        CViewMain::CPage* page = view()->GetSlot(slot);
        ASSERT_NE(page, nullptr) << slot;
        EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, name);
    }
    // The tree is fetched from slot 7 at each call, because a change of user builds the pages
    // again and an older pointer would be to a page that is gone. An unknown folder caption gives
    // an empty list.
    const auto newDocuments = [this](const char* caption = "NUOVI DOCUMENTI/MOVIMENTI CLIENTE") {
        auto* tree = static_cast<CChildTreeMain*>(view()->GetSlot(7));
        QStringList captions;
        for (QTreeWidgetItem* folder : tree->GetTreeCtrl().Children(nullptr))
            if (folder->text(0) == QLatin1String(caption))
                for (QTreeWidgetItem* leaf : tree->GetTreeCtrl().Children(folder))
                    captions << leaf->text(0);
        return captions;
    };
    // The causals a new database carries, for customers, suppliers and neither.
    const QStringList cliente = {"Nuovo < DOCUMENTO DI TRASPORTO >", "Nuovo < FATTURA >",
                                 "Nuovo < FATTURA ACCOMPAGNATORIA >", "Nuovo < FATTURA DIFFERITA >",
                                 "Nuovo < NOTA DI CREDITO >",
                                 "Nuovo < ORDINE DA CLIENTE >", "Nuovo < VENDITA AL BANCO >", ""};
    EXPECT_EQ(newDocuments(), cliente);
    EXPECT_EQ(newDocuments("NUOVI DOCUMENTI/MOVIMENTI FORNITORE"),
              QStringList({"Nuovo < CARICO DA FORNITORE >", "Nuovo < ORDINE A FORNITORE >",
                           "Nuovo < RESO A FORNITORE >", ""}));
    EXPECT_EQ(newDocuments("NUOVI DOCUMENTI/MOVIMENTI GENERICI"),
              QStringList({"Nuovo < INVENTARIO INIZIALE >", ""}));
    // A causal made meanwhile shows when the trees are read again (as a table's list closes),
    // the open folders and the selected item kept.
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_CLIENTE, F_FORNITORE) VALUES (500, 'DDT', 1, 1, 0)");
    // This pointer stays good across the refresh below, which reads the trees again inside the
    // same pages; the items in them are another matter.
    auto* tree = static_cast<CChildTreeMain*>(view()->GetSlot(7));
    QTreeWidgetItem* tabelle = nullptr;
    for (QTreeWidgetItem* folder : tree->GetTreeCtrl().Children(nullptr))
        if (folder->text(0) == "TABELLE")
            tabelle = folder;
    ASSERT_NE(tabelle, nullptr);
    tabelle->setExpanded(true);
    tree->GetTreeCtrl().setCurrentItem(tabelle);
    // Items may be replaced by this call, so "TABELLE" is not used after it; the checks ask the
    // tree for its current item instead and compare the caption.
    view()->RefreshCommandTrees();
    // The new row is flagged for customers and not for suppliers, so it belongs in this folder.
    // "DDT" sorts before "DOCUMENTO DI TRASPORTO", which puts it first.
    EXPECT_EQ(newDocuments(), QStringList({"Nuovo < DDT >"}) + cliente);
    ASSERT_NE(tree->GetTreeCtrl().currentItem(), nullptr);
    EXPECT_EQ(tree->GetTreeCtrl().currentItem()->text(0), "TABELLE");
    EXPECT_TRUE(tree->GetTreeCtrl().currentItem()->isExpanded());
    // Taken out without a refresh, so the list can go back to its first state just because the
    // change of user builds the trees again from the table.
    db().ExecuteSQL("DELETE FROM CAUSALE WHERE ID = 500");
    answerLogins({{"luigi", "Altra2"}});
    command(CMainFrame::ID_CAMBIA_UTENTE);
    EXPECT_EQ(newDocuments(), cliente);
}

// No window of a running module is out of reach. For each set of module codes: the tabs the
// page table gives (the desks and the room plan are the libraries' pages), and, on the panel's
// command trees, every leaf that each running module's pages hold when it runs alone.
TEST_F(Shell, EveryRunningModuleHasItsWindowsWithinReach) {
    CDorvoMDIApp::RegisterCommandTreePages();
    QList<int> every;
    {
        // The codes come from the table itself, so a module added to the database joins the case
        // that runs them together without a change here.
        QSqlQuery q(db().Connection());
        ASSERT_TRUE(q.exec("SELECT ID FROM MODULO ORDER BY ID"));
        while (q.next())
            every << q.value(0).toInt();
    }
    // The leaves of the panel's trees, by request, with a caption to tell them by.
    const auto leaves = [this]() {
        // Keyed by the request a leaf sends, its five parts joined by slashes, because captions
        // may differ between trees while the window opened is the same. The value is "tab >
        // caption", used in failure messages.
        QMap<QString, QString> found;
        for (int slot = 0; slot < CViewMain::kSlots; ++slot) {
            // The cast gives null both for an empty slot and for a page that is not a command
            // tree, and both are passed over.
            auto* window = qobject_cast<CChildTreeMain*>(view()->GetSlot(slot));
            if (!window)
                continue;
            QString title;
            // A slot does not know its tab, so the title is found by comparing page pointers.
            for (int i = 0; i < view()->GetTabCtrl()->GetItemCount(); ++i)
                if (view()->GetTabCtrl()->GetPage(i) == window)
                    view()->GetTabCtrl()->GetPageTitle(i, title);
            // A std::function, captured by reference in its own body, because a lambda held in
            // auto could not name itself to go down into the children. Folders without a request
            // are walked through but not recorded.
            std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
                if (CChildMain::DorvoTree_HasRequest(item)) {
                    const CDorvoRequest r = CChildMain::DorvoTree_GetItemRequest(item);
                    found.insert(QString("%1/%2/%3/%4/%5")
                                     .arg(r.GetSection())
                                     .arg(r.GetOperation())
                                     .arg(r.GetInfo())
                                     .arg(r.GetInfo2())
                                     .arg(r.GetStrInfo()),
                                 title + " > " + item->text(0));
                }
                for (int i = 0; i < item->childCount(); ++i)
                    walk(item->child(i));
            };
            for (int i = 0; i < window->GetTreeCtrl().topLevelItemCount(); ++i)
                walk(window->GetTreeCtrl().topLevelItem(i));
        }
        return found;
    };
    const QList<int> base = {0, 2, 4, 17, 18}; // what a new database runs
    const QStringList trees = {"Società", "Soggetti", "Articoli", "Magazzino"};
    struct Case {
        QList<int> codes;
        QStringList tabs;
    };
    // The tabs listed are those the page table gives. Desks and the room plan appear here although
    // no page is made for them in this test, which is why the titles are read from the table and
    // not from the tab control.
    const QList<Case> cases = {
        {base, trees},
        {base + QList<int>{29}, QStringList{"Sala"} + trees + QStringList{"Ristorazione"}},
        {base + QList<int>{29, 33}, QStringList{"Banco", "Sala"} + trees + QStringList{"Ristorazione"}},
        {base + QList<int>{20, 33}, QStringList{"Banco", "Sala"} + trees},
        {base + QList<int>{22}, trees + QStringList{"Distributore"}},
        {base + QList<int>{15}, trees + QStringList{"Pubblicità Esterna"}},
        {base + QList<int>{7}, trees + QStringList{"Scadenzario"}},
        {base + QList<int>{32}, trees + QStringList{"Contabilità"}},
        {every,
         {"Banco",       "Sala",        "Pannello",          "Società",      "Soggetti",     "Contatti",
          "Articoli",    "Magazzino",   "Magazzino moda",    "Ortofrutta",   "Fatturazione", "Agenzia",
          "Agente",      "Tabacchi",    "Edicola",           "Distributore", "Ristorazione", "Vuoti",
          "Scadenzario", "Contabilità", "Pubblicità Esterna"}},
    };
    start();
    for (const Case& c : cases) {
        QStringList codes;
        for (int code : c.codes)
            codes << QString::number(code);
        SCOPED_TRACE(codes.join(' ').toStdString());
        QStringList titles;
        for (const CViewMain::SPageRow& row :
             CViewMain::PageTable([&c](int code) { return c.codes.contains(code); }))
            titles << row.title;
        EXPECT_EQ(titles, c.tabs);

        // Two steps for each case: first the leaves with the whole set running, then those of each
        // of its modules running alone. For base plus 22, what 22 shows alone must also be there
        // when 0, 2, 4, 17 and 18 run with it.
        runModules(c.codes);
        m_app->OnRicaricaConfigurazione();
        const QMap<QString, QString> reached = leaves();
        for (int code : c.codes) {
            // Replaces the set in the database, which is why the leaves of the whole set were
            // gathered before this loop; the next case sets its own codes again.
            runModules({code});
            m_app->OnRicaricaConfigurazione();
            const QMap<QString, QString> own = leaves();
            for (auto it = own.begin(); it != own.end(); ++it)
                EXPECT_TRUE(reached.contains(it.key()))
                    << "module " << code << ": " << it.value().toStdString() << " out of reach";
        }
    }
    // No tree met an error while it was built: each reload only says it was done.
    QStringList others = messages();
    // The responder was not cleared on the way, so it holds the messages of the whole test. With
    // the one of each reload taken out, anything left was reported while a tree was built.
    others.removeAll(QStringLiteral("Configurazione ricaricata"));
    EXPECT_TRUE(others.isEmpty()) << others.join('\n').toStdString();
}

// --- The fold of the stock changes

TEST_F(Shell, TheProgramFoldsTheStockChangesWhenItsConnectionIsFree) {
    start();
    // A table name cannot be bound as a parameter, so it is put into the text; the names come from
    // this test. A query without a row counts as -1, which no check expects.
    auto count = [this](const char* table) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
        return q.next() ? q.value(0).toInt() : -1;
    };
    db().ExecuteSQL("INSERT INTO MOVIMENTO_VOCE_DELTA (ID_SOCIETA, ID_DEPOSITO, ANNO, ID_ARTICOLO, "
                    "ESISTENZA_INIZIALE, CARICATO, SCARICATO, CARICATO_VAL, QUANTITA_IMPEGNATA, "
                    "QUANTITA_IN_ARRIVO) VALUES (1, 1, 2007, 'A1', 0, 5, 0, 10, 0, 0)");
    // The change was stored before this transaction began, so the rollback does not undo it: the
    // row still counted afterwards shows that the refused fold touched nothing.
    db().BeginTrans();
    EXPECT_FALSE(m_app->OnConsolidaGiacenze()) << "never inside a transaction of the program's";
    db().Rollback();
    EXPECT_EQ(count("MOVIMENTO_VOCE_DELTA"), 1);
    // With the connection free the change moves from the first table to the balances: one row
    // goes, one row appears. No balance was put in beforehand, so the fold has to create it.
    EXPECT_TRUE(m_app->OnConsolidaGiacenze());
    EXPECT_EQ(count("MOVIMENTO_VOCE_DELTA"), 0);
    EXPECT_EQ(count("MOVIMENTO_VOCE_SALDO"), 1);
}

// With module 5 the control panel carries the agent's article panel of the warehouse
// library: own customer and order, both classifications, no management.
TEST_F(Shell, ModuleFiveShowsTheArticlePanelOfTheWarehouseLibrary) {
    db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 5");
    QLibrary library(QStringLiteral(CORVABIZ_BIN_DIR "/libDorvoMagDlg.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Entry = void (*)();
    auto init = reinterpret_cast<Entry>(library.resolve("DorvoPluginInitDLL"));
    auto terminate = reinterpret_cast<Entry>(library.resolve("DorvoPluginTerminateDLL"));
    ASSERT_TRUE(init && terminate);
    // The library is entered before the pages are registered and the panel built, so that its
    // article panel is there when slot 2 is filled.
    init();
    CDorvoMDIApp::RegisterCommandTreePages();
    start();
    EXPECT_TRUE(tabs().contains("Pannello")) << tabs().join(',').toStdString();
    CViewMain::CPage* page = view()->GetSlot(2);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, "CChildListaArticoli");
    QStringList groups;
    // "Gestione" is among the words looked for but not among those expected, so finding it would
    // fail the test. "Classificazione" must appear twice, once for each classification. Sorting
    // makes the result independent of the order in which the labels were made.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (QStringList({"Cliente", "Carica", "Classificazione", "Ricerca", "Ordine", "Gestione"}).contains(label->text()))
            groups << label->text();
    groups.sort();
    EXPECT_EQ(groups, QStringList({"Carica", "Classificazione", "Classificazione", "Cliente", "Ordine", "Ricerca"}));
    // The panel holds a page from the library, so the frame and the application go before the
    // library is ended. TearDown then finds m_app empty and skips its own closing of the frame.
    m_app->DestroyMainFrame();
    m_app.reset();
    terminate();
}

// "Affianca" sets the open windows side by side inside the area, none covering another; when
// their smallest sizes cannot share the area it says so and moves nothing.
TEST_F(Shell, TilingSetsTheWindowsSideBySideOrSaysTheyDoNotFit) {
    start();
    openWindow("Uno");
    openWindow("Due");
    openWindow("Tre");
    QApplication::processEvents();
    // Reports windows that leave the viewport and pairs that share any area, by title, so a
    // failure says which. Starting j after i compares each pair once: four windows, panel
    // included, make six pairs.
    const auto overlaps = [this] {
        QStringList out;
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        for (int i = 0; i < windows.size(); ++i) {
            if (!area()->viewport()->rect().contains(windows[i]->geometry()))
                out << windows[i]->windowTitle() + " outside";
            for (int j = i + 1; j < windows.size(); ++j)
                if (windows[i]->geometry().intersects(windows[j]->geometry()))
                    out << windows[i]->windowTitle() + " over " + windows[j]->windowTitle();
        }
        return out;
    };
    command(CMainFrame::ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    EXPECT_EQ(overlaps(), QStringList());
    EXPECT_EQ(messages(), QStringList());
    // Tiling could avoid overlaps by squeezing windows below what their contents need; the width
    // is therefore held against the smallest size hint.
    for (QMdiSubWindow* w : area()->subWindowList())
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->windowTitle().toStdString();

    // A window whose smallest size takes the whole area leaves no room beside it.
    QMdiSubWindow* grande = openWindow("Grande");
    // The content alone now needs the whole viewport, and the subwindow's frame comes on top, so
    // no arrangement can fit the others beside it.
    grande->widget()->setMinimumSize(area()->viewport()->size());
    QApplication::processEvents();
    // Taken after the events have run, so the new minimum size has already had its effect and any
    // later difference is due to the tiling. The titles are distinct and can serve as keys.
    QMap<QString, QRect> before;
    for (QMdiSubWindow* w : area()->subWindowList())
        before[w->windowTitle()] = w->geometry();
    command(CMainFrame::ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    // The first tiling gave no message, so the single one here belongs to the second, and the
    // geometries below must be those noted before it.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Le finestre aperte non entrano affiancate")) << messages().first().toStdString();
    for (QMdiSubWindow* w : area()->subWindowList())
        EXPECT_EQ(w->geometry(), before[w->windowTitle()]) << w->windowTitle().toStdString();
}
