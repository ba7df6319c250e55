#pragma once
// The main window of the framework's programs: menu, tool and status bars around an MDI area
// whose windows are tabs. The window menu lists the open windows (the first nine, numbered)
// and ends with "Finestre...", which opens the list of all of them. The title shows the
// active window's title after the program's. The frame opens maximised unless a derived
// frame fills the placement (m_dataFrameWP) before the first activation.
#include "platform/widgets/WINDOWPLACEMENT.h"
#include "platform/CObject.h"
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CDorvoMDIFrameWnd : public QMainWindow, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoMDIFrameWnd)
public:
    // The windows-list command.
    static constexpr UINT ID_WINDOWS_LIST = 34612;
    // Open windows the window menu lists by name; beyond them, "Finestre..." lists all.
    static constexpr int kMaxWindowItems = 9;

    explicit CDorvoMDIFrameWnd(QWidget* parent = nullptr);
    ~CDorvoMDIFrameWnd() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The window the frame's commands act on: the active MDI window, or, while the frame
    // itself is not the active window (another program, a dialog, a start not yet over), the
    // one that becomes active with it. Null when no window is open.
    QMdiSubWindow* GetActiveChild() const;
    // Makes the window the active one (nothing for null or a window of another area).
    static void SetActiveChild(QMdiSubWindow* child);
    QToolBar* GetToolBar() const { return m_pToolBar; }
    // The menu that lists the windows ("&Finestra"); derived frames may add their items.
    QMenu* GetWindowMenu() const { return m_pWindowMenu; }
    // "Finestre...": the command that opens the windows list.
    QAction* GetWindowsListAction() const { return m_pWindowsListAction; }

    // The program's part of the title (the application's name by default).
    void SetFrameTitle(const QString& title);
    const QString& GetFrameTitle() const { return m_strFrameTitle; }

    // Shows the frame: with a placement, as the placement says (once, the placement is then
    // cleared); otherwise with the show command (SW_...), -1 and the plain show commands
    // opening it maximised. Shown, its current MDI window becomes the active one.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Runs a command: the active window's view first, then the frame (the windows list; File
    // Close closes the active window); true when handled.
    virtual bool OnCmdMsg(UINT nID);
    // A command of the frame as an action (added to the menu when given): triggering it runs
    // OnCmdMsg(nID); an exception it raises is shown (CExceptionReport), the frame goes on.
    QAction* AddCommand(QMenu* menu, const QString& text, UINT nID);
    // The windows list, modal.
    void OnWindowsList();

    // Rebuilds the window list part of the window menu (done each time the menu opens).
    void OnWindowMenuPrepare();

    // Placement to apply at the first activation; showCmd 0 means none.
    WINDOWPLACEMENT m_dataFrameWP;

private:
    void UpdateFrameTitle();
    void UpdateTabTexts();
    QList<QMdiSubWindow*> OpenWindows() const;

    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar;
    QMenu* m_pWindowMenu;
    QAction* m_pWindowsListAction;
    QList<QAction*> m_windowItems; // added by OnWindowMenuPrepare
    QString m_strFrameTitle;
    QMetaObject::Connection m_activeTitleConnection;
};
