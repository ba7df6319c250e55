#pragma once
// The main window of corvaBizPrint: the documents' windows (always maximised), menu 1 while
// no document is open and menu 7 over a document, the tool bar (page moves, go to page,
// reload, export, print, about), the accelerators and the status pane "Pagina %1 di %2" of
// the active document. Commands that concern a document go to its view.
#include <QHash>
#include <QMainWindow>

class CChildFrame;
class CDorvoPrintDoc;
class CDorvoPrintView;
class QAction;
class QLabel;
class QMdiArea;
class QToolBar;

class CDorvoPrintFrame : public QMainWindow {
    Q_OBJECT
public:
    // Commands of the frame (the class library's ids).
    static constexpr unsigned ID_FILE_OPEN = 0xE101;
    static constexpr unsigned ID_FILE_PRINT_SETUP = 0xE106;
    static constexpr unsigned ID_APP_ABOUT = 0xE140;
    static constexpr unsigned ID_APP_EXIT = 0xE141;
    static constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;
    static constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801;
    static constexpr unsigned ID_WINDOW_NEW = 0xE130;
    static constexpr unsigned ID_WINDOW_CASCADE = 0xE132;
    static constexpr unsigned ID_WINDOW_TILE_HORZ = 0xE133;
    static constexpr unsigned ID_WINDOW_ARRANGE = 0xE131;
    static constexpr unsigned ID_INDICATOR_PAGINA = 32768;

    explicit CDorvoPrintFrame(QWidget* parent = nullptr);
    ~CDorvoPrintFrame() override;

    // Opens the template as a new document; null when it does not open (its message shown).
    CDorvoPrintDoc* OpenDocumentFile(const QString& path);
    // A new document without a file, for an automation client: its window exists, the main
    // window's visibility is the client's to set.
    CDorvoPrintDoc* NewDocument();
    // The Visible change handler of a document.
    void ShowDocument(CDorvoPrintDoc* document, bool visible);

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    CDorvoPrintView* GetActiveView() const;
    CChildFrame* FrameOf(const CDorvoPrintDoc* document) const;
    // Runs a command of the menus, the tool bar or the accelerators.
    void OnCommand(unsigned id);
    QAction* GetAction(unsigned id) const { return m_actions.value(id, nullptr); }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    // The status pane's text.
    QString GetPageIndicator() const;
    // The menu shown: 1 without a document, 7 with one.
    int GetMenuId() const { return m_nMenu; }

    void UpdatePageIndicator();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Closing the main window ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* MakeAction(unsigned id, const QString& text, const QString& prompt, const QKeySequence& key = {});
    void BuildMenu(int id);
    void OnActivated();
    void OnFileOpen();
    void OnAbout();
    void OnPrintSetup();
    CChildFrame* AddFrame(CDorvoPrintDoc* document);

    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar;
    QLabel* m_pIndicator;
    QHash<unsigned, QAction*> m_actions;
    int m_nMenu = 0;
};
