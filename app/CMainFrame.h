#pragma once
// The main window of corvaBiz: the menus, the standard toolbar, the theme bar and the status
// bar around the tabbed MDI area whose permanent window is the control panel. It composes
// the title (program, configuration, user and company), changes the logged-in user without
// a restart, moves between the open windows (the control panel included) and brokers what
// the modules' windows ask of it (IDorvoMainFrameBroker). Commands go to the active view
// first, then to the frame, then to the application.
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include <QMap>
#include <QPointer>
#include <functional>

class QActionGroup;
class QLabel;
class QMdiSubWindow;
class QToolBar;

class CMainFrame : public CDorvoMDIFrameWnd, public IDorvoMainFrameBroker {
    Q_OBJECT
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The frame's own commands.
    static constexpr UINT ID_PANNELLO_CONTROLLO = 32768;
    static constexpr UINT ID_FINESTRA_SUCCESSIVA = 32769;
    static constexpr UINT ID_FINESTRA_PRECEDENTE = 32770;
    static constexpr UINT ID_ALBERI_SELEZIONE = 32771;
    static constexpr UINT ID_INDICATOR_PAGINA = 32775;
    static constexpr UINT ID_CAMBIA_UTENTE = 32776;
    static constexpr UINT ID_BARRA_STILI = 32780;
    static constexpr UINT ID_BARRA_MENU = 32782;
    static constexpr UINT ID_CAMBIA_UTENTE_BANCO = 1031;
    static constexpr UINT ID_VIEW_TOOLBAR = 59392;
    static constexpr UINT ID_VIEW_STATUS_BAR = 59393;
    static constexpr UINT ID_WINDOW_CASCADE = 57650;
    static constexpr UINT ID_WINDOW_TILE_HORZ = 57651;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the menus, bars and status bar and restores the stored bar layout and
    // placement; false when a part cannot be made.
    bool Create();

    bool OnCmdMsg(UINT nID) override;
    // Always maximised: a stored normal or minimised placement keeps only its normal position.
    // The current window (the control panel at start-up) becomes the active one, maximised, and
    // the selection trees show when they were showing at the last close.
    void ActivateFrame(int nCmdShow = -1) override;
    // Enables and checks the commands for the active window (done when a menu opens and
    // when the active window changes).
    void UpdateCommandUI();
    // The title: the base title (taken once), the configuration, the user and the company.
    void OnUpdateFrameTitle();
    // Stores the bar layout, the placement and whether the selection trees show.
    void SaveBarState();

    // The change of user (commands 32776 and 1031).
    void OnCambiaUtente();
    // The pause after a wrong pair, in milliseconds; by default it waits with the event loop
    // running. Tests replace it (an empty function restores the default).
    static void SetPauseForTesting(std::function<void(int)> pause);

    // The control panel's pages built again, the active one kept by its title.
    static void RebuildPanelPages(QMdiSubWindow* panel);
    // The control panel's window; null when none is open.
    QMdiSubWindow* FindControlPanel() const;
    // The command with this id, of the menus, toolbars or accelerators; null when none.
    QAction* GetCommand(UINT nID) const;
    QToolBar* GetThemeBar() const { return m_pThemeBar; }
    QLabel* GetPagePane() const { return m_pPagePane; }
    QActionGroup* GetThemes() const { return m_pThemes; }
    // The selection-trees panel of the partners library; null when the program lacks it.
    QWidget* GetTreeCollection() const { return m_pTreeCollection; }
    // The themes a user can choose: the style each applies and its name in the menu.
    struct STheme {
        const char* style;
        const char* caption;
    };
    static QList<STheme> Themes();

    // IDorvoMainFrameBroker
    void PostEmettiContoTavolo(long sala, long tavolo, long comanda) override;
    long InserisciAzienda(QWidget* owner, long relation) override;
    long ModificaAzienda(QWidget* owner, long idAzienda) override;

protected:
    // Keeps whether the selection trees show for the next start, then closes.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddFrameCommand(QMenu* menu, const QString& text, UINT nID, const QKeySequence& shortcut = {});
    void AddAccelerator(const QKeySequence& keys, UINT nID);
    void BuildMenus();
    void BuildBars();
    void BuildThemes(QMenu* menu);
    void ApplyTheme(const QString& style, bool store);
    // The next or the previous open window (in the order they opened, round), made active.
    void ActivateNeighbour(bool next);
    void CreateTreeCollection();
    void StoreTreeCollectionVisible();

    QMap<UINT, QAction*> m_commands;
    QToolBar* m_pThemeBar = nullptr;
    QLabel* m_pPagePane = nullptr;
    QActionGroup* m_pThemes = nullptr;
    QPointer<QWidget> m_pTreeCollection;
    bool m_bShowTreeCollection = false; // at the frame's first activation
    bool m_bChangingUser = false;
};
