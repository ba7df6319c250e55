#pragma once
// The extended print preview: a tool bar of bitmap buttons over the preview of the print
// view's pages (QPrintPreviewWidget), showing one page or two side by side.
//
//   tool bar, left to right: 58116 print, 101 first page, 58115 previous, 58114 next,
//   102 last page, 58113 one or two pages, 58117 zoom in, 58118 zoom out, 103 go to page,
//   58112 "&Chiudi"; each with its Italian tool tip.
//
// Zoom states: 0 the whole page(s) in the window, 1 between, 2 the page at its real size
// (the start). Two pages are offered only zoomed out and for a document of more pages. The
// keys Page Up/Down, Home, End (with Ctrl: first and last page) and the arrows scroll the
// page and go on to the previous or next page at its ends.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QWidget>

class CMappedBitmapButton;
class CPrintViewBase;
class QAbstractButton;
class QIcon;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QScrollBar;

class CPreviewViewExBase : public QWidget, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CPreviewViewExBase)
public:
    enum : UINT {
        ID_FIRST_PAGE = 101,
        ID_LAST_PAGE = 102,
        ID_GOTO_PAGE = 103,
        AFX_ID_PREVIEW_CLOSE = 58112,
        AFX_ID_PREVIEW_NUMPAGE = 58113,
        AFX_ID_PREVIEW_NEXT = 58114,
        AFX_ID_PREVIEW_PREV = 58115,
        AFX_ID_PREVIEW_PRINT = 58116,
        AFX_ID_PREVIEW_ZOOMIN = 58117,
        AFX_ID_PREVIEW_ZOOMOUT = 58118,
    };
    enum EZoom { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };
    static constexpr UINT IDB_ONE_PAGE = 6617;
    static constexpr UINT IDB_TWO_PAGES = 6616;

    CPreviewViewExBase();
    ~CPreviewViewExBase() override;

    // Takes the print view whose pages it shows; false when the view has no page source.
    virtual bool SetPrintView(CPrintViewBase* view);
    CPrintViewBase* GetOrigView() const { return m_pPrintView; }

    // Runs a command of the tool bar (or ID_FILE_PRINT); true when handled.
    virtual bool OnCmdMsg(UINT nID);
    // Brings the buttons' states, bitmaps and tool tips up to date.
    void UpdateCommandUI();
    // The tool tip of a tool bar button; empty for any other id.
    QString GetToolTipText(UINT nID) const;

    // Pages are numbered from 1; the page shown first.
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetMinPage() const { return 1; }
    int GetMaxPage() const;
    // Shows the page, within the document's pages; the scroll position stays.
    void SetCurrentPage(int page);
    int GetZoomState() const { return m_nZoomState; }
    // The number of pages on show (1 or 2).
    int GetPageCountShown() const { return m_nPages; }
    bool IsTwoPageFlag() const { return m_bTwoPages; }

    QAbstractButton* GetButton(UINT nID) const;
    CMappedBitmapButton* GetBitmapButton(UINT nID) const;
    QPrintPreviewWidget* GetPreviewWidget() const { return m_pPreview; }
    QScrollBar* VerticalScrollBar() const;
    QScrollBar* HorizontalScrollBar() const;

protected:
    // Tool bar changes of a derived preview: a button of the preview's own (icon, text when
    // not empty, tool tip, status tip) in the place of the button `oldId`, or before the
    // button `beforeId`; its click runs OnCmdMsg(nID). Null when the other button is missing.
    QAbstractButton* ReplaceToolButton(UINT oldId, UINT nID, const QIcon& icon, const QString& text,
                                       const QString& toolTip, const QString& statusTip);
    QAbstractButton* InsertToolButton(UINT beforeId, UINT nID, const QIcon& icon, const QString& text,
                                      const QString& toolTip, const QString& statusTip);

    virtual void OnPreviewClose();
    virtual void OnPreviewPrint();
    void OnFirstPage();
    void OnLastPage();
    void OnNextPage();
    void OnPrevPage();
    void OnGotoPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    // The keys of the preview; true when the key is one of them.
    virtual bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    // The top-left corner of the page shown.
    void ScrollToStart();
    void AddButton(UINT nID, UINT bitmapId);
    void SetZoomState(int state);
    void Render();
    void ApplyZoom();
    void OnPaintRequested(QPrinter* printer);

    CPrintViewBase* m_pPrintView = nullptr;
    QWidget* m_pToolBar = nullptr;
    QList<CMappedBitmapButton*> m_buttons;
    QList<QAbstractButton*> m_ownButtons; // added by a derived preview
    QPushButton* m_pCloseButton = nullptr;
    QPrinter* m_pPrinter;
    QPrintPreviewWidget* m_pPreview;
    int m_bTwoPages = 0;
    int m_nZoomState = ZOOM_IN;
    int m_nPages = 1;
    int m_nZoomOutPages = 1;
    int m_nCurrentPage = 1;
    bool m_bOpening = false; // shown, not moved by the user yet
};
