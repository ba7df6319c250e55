#pragma once
// A grid of equally sized cells (items) in rows and columns, with optional grid lines,
// scroll bars, one selected item, tooltips and a data word per item. The control draws no
// item content itself: for each item it must paint it gives its owner (CArrayCtrlOwner)
// a painter on an item-sized surface, copies that surface into an off-screen picture of
// the whole client area, and paints the window from that picture in one copy.
//
// Coordinates are those of the client area (the viewport). While redrawing is off
// (SetRedraw(FALSE), Activate(FALSE)) item and size changes take effect but nothing is
// laid out or drawn; callers adding many items bracket them with SetRedraw.
//
// Destroying the control sends no ACN_DELETEITEM: its owner, usually the parent widget,
// may already be gone. An owner keeping something in the data words calls RemoveAllItems
// before it goes; a derived control frees its own records in its destructor.
#include "controls/ListViewTypes.h"
#include <QAbstractScrollArea>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

class CArrayCtrl;
class CArrayCtrlOwner;
class QLabel;
class QPainter;
class QScrollBar;

// Control styles (low byte of the style word).
constexpr DWORD ACS_GRIDLINES = 0x01;   // grid lines between cells (thickness 1)
constexpr DWORD ACS_TOOLTIPS = 0x02;    // a tooltip asking the owner for each item's text
constexpr DWORD ACS_BALLOONTIPS = 0x04; // the tooltip in the balloon style
constexpr DWORD ACS_CLIENTEDGE = 0x10;  // sunken client edge
constexpr DWORD ACS_ITEMDATA = 0x20;    // one data word per item

// Notice codes.
constexpr UINT ACN_CLICK = 1;
constexpr UINT ACN_RCLICK = 2;
constexpr UINT ACN_DBLCLK = 4;
constexpr UINT ACN_GETTIPTEXT = 256;
constexpr UINT ACN_DRAWITEM = 512;
constexpr UINT ACN_DELETEITEM = 1024;

// Item states of GetItemState and the notices.
constexpr UINT ACIS_SELECTED = 1;
constexpr UINT ACIS_VISIBLE = 2;
constexpr UINT ACIS_HIDDEN = 4;

// Mouse key flags of the click notices.
constexpr UINT MK_LBUTTON = 0x01;
constexpr UINT MK_RBUTTON = 0x02;
constexpr UINT MK_SHIFT = 0x04;
constexpr UINT MK_CONTROL = 0x08;
constexpr UINT MK_MBUTTON = 0x10;

// Scroll bars and scroll codes.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
// SetScrollSize / GetScrollSize kinds.
constexpr int ACSS_LINE = 1;
constexpr int ACSS_PAGE = 2;

// A notice of the control to its owner.
struct NMARRAYCTRL {
    QWidget* hwndFrom = nullptr; // the control
    UINT idFrom = 0;             // its id
    UINT code = 0;               // ACN_*
    CArrayCtrl* pArrayCtrl = nullptr; // null in the activation notice
    int iItem = -1;              // -1: none
    // Click: 1 when an item was hit, else 0. Draw: ACIS_VISIBLE, plus ACIS_SELECTED.
    // Activation: 1. Delete: 0.
    UINT uState = 0;
    int iRow = -1;    // -1: none; 0 in the delete notice
    int iColumn = -1; // -1: none; 0 in the delete notice
    // Click notices: the point (client coordinates) and the mouse key flags.
    QPoint ptAction;
    UINT uKeyFlags = 0;
    // Draw notice: a painter on the item surface and the item size.
    QPainter* pDC = nullptr;
    int cxItem = 0;
    int cyItem = 0;
    LPARAM lParam = 0; // the item's data word (0 without the item-data style or an item)
};

// The tooltip's text request: the owner writes the item's text into szText.
struct NMARRAYCTRLTIP {
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = ACN_GETTIPTEXT;
    CArrayCtrl* pArrayCtrl = nullptr;
    int iItem = -1;
    UINT uState = 0; // as GetItemState
    int iRow = -1;
    int iColumn = -1;
    QString szText; // empty on entry; at most 79 characters are shown
    LPARAM lParam = 0;
};

class CArrayCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The longest tooltip text shown.
    static constexpr int MaxTipText = 79;

    explicit CArrayCtrl(QWidget* parent = nullptr);
    ~CArrayCtrl() override;

    // Nothing to register here: kept for the callers, always TRUE.
    static BOOL RegisterWindowClass();
    // The control as a child of `parent` at `rect` (parent coordinates) with the ACS_*
    // styles of the low byte of `style`. FALSE on an empty rectangle.
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id, const QSize& itemSize);
    // A control placed by a dialog's own layout: takes the item-data style and sets itself up.
    void PreSubclassWindow();
    // Whether Create or PreSubclassWindow has run.
    bool IsCreated() const { return m_created; }

    // Who hears the notices; null: the nearest parent widget implementing the interface.
    void SetOwner(CArrayCtrlOwner* owner) { m_owner = owner; }
    CArrayCtrlOwner* GetOwner() const;
    UINT GetDlgCtrlID() const { return m_id; }
    DWORD GetStyle() const { return m_style; }

    // --- Items ---------------------------------------------------------------------------
    void SetItemCount(int count);
    int GetItemCount() const { return m_count; }
    // Appends; returns the new item's index.
    int AddItem(LPARAM data = 0);
    // -2 or the count appends, -1 inserts at the front, 0..count-1 inserts after that item;
    // any other index changes nothing (-1 returned). Returns the new item's index.
    int AddItem(int index, LPARAM data);
    void RemoveItem(int index);
    void RemoveAllItems();
    // The previous word; 0 without the item-data style or for a bad index.
    LPARAM SetItemData(int index, LPARAM data);
    LPARAM GetItemData(int index) const;

    // --- Layout --------------------------------------------------------------------------
    void SetItemSize(int width, int height);
    void SetItemSize(const QSize* size);
    void GetItemSize(QSize* size) const;
    int GetItemWidth() const { return m_itemWidth; }
    int GetItemHeight() const { return m_itemHeight; }
    int GetHeight() const { return m_clientHeight; }
    int GetWidth() const { return m_clientWidth; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    // A fixed number of columns (rows follow from the count); 0 returns to columns from the width.
    void SetColumns(int columns);
    // A fixed number of rows (columns follow from the count); 0 leaves fixed-rows mode.
    void SetRows(int rows);
    // which 1: columns, 2: rows; other values are ignored.
    void SetDimension(int n, int which);
    void SetDimension(int n);
    // The fixed column count (*which 1), the fixed row count (*which 2), else 0 (*which 0).
    int GetDimension(int* which) const;
    // -1 for an index outside the items or with no columns; without an argument the selected item.
    int GetRowIndex(int index) const;
    int GetRowIndex() const { return GetRowIndex(m_selected); }
    int GetColumnIndex(int index) const;
    int GetColumnIndex() const { return GetColumnIndex(m_selected); }
    // Size of the whole virtual area.
    int GetTotalWidth() const { return m_totalWidth; }
    int GetTotalHeight() const { return m_totalHeight; }
    int GetScrollPosition(int bar) const { return bar == SB_VERT ? m_vertPos : m_horzPos; }

    // --- Selection -----------------------------------------------------------------------
    void SelectItem(int index);
    int GetSelectedItem() const { return m_selected; }
    // Selects the item and sends ACN_DBLCLK (state 1) as a double click would.
    void ActivateItem(int index);
    void ActivateItem();
    // ACIS_VISIBLE or ACIS_HIDDEN, plus ACIS_SELECTED.
    UINT GetItemState(int index) const;
    BOOL IsVisible(int index) const;
    void EnsureVisible(int index);
    // The item at a client point; -1 when none.
    int HitTest(const QPoint& point) const;

    // --- Drawing and state ---------------------------------------------------------------
    void DrawItem(int index);
    void SetRedraw(BOOL redraw);
    void Activate(BOOL active);
    bool IsInactive() const { return (m_style & Inactive) != 0; }

    // --- Colours and grid ----------------------------------------------------------------
    void SetBkColor(COLORREF colour);
    void SetGridColor(COLORREF colour);
    void SetColors(COLORREF background, COLORREF grid);
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF GetGridColor() const { return m_gridColor; }
    void SetGridLines(BOOL on);
    BOOL GetGridLines() const { return (m_style & ACS_GRIDLINES) != 0; }
    void SetGridThickness(int thickness);
    int GetGridThickness() const { return m_gridThickness; }

    // --- Scrolling -----------------------------------------------------------------------
    // bar SB_HORZ or SB_VERT; codes SB_LINEUP..SB_PAGEDOWN, SB_TOP, SB_BOTTOM.
    void Scroll(int bar, int code);
    void HorzScroll(int code) { Scroll(SB_HORZ, code); }
    void VertScroll(int code) { Scroll(SB_VERT, code); }
    // Codes SB_LINEUP..SB_PAGEDOWN repeated n times; SB_THUMBPOSITION moves to position n.
    void Scroll(int bar, int code, int n);
    void HorzScroll(int code, int n) { Scroll(SB_HORZ, code, n); }
    void VertScroll(int code, int n) { Scroll(SB_VERT, code, n); }
    // ACSS_LINE: accepted when 0 <= size < that bar's page step (as set);
    // ACSS_PAGE: accepted when 0 <= size < that bar's total size.
    BOOL SetScrollSize(int bar, int kind, int size);
    // The step set, else the default (line: item width or height; page: client width or height).
    int GetScrollSize(int bar, int kind) const;

    // --- Tooltips, cursor, font ----------------------------------------------------------
    void SetToolTip(DWORD style);
    void SetTipColor(COLORREF background, COLORREF text);
    // Null: the arrow.
    void SetCursor(const QCursor* cursor);
    // The font is there for whoever draws the items; the redraw flag is not used.
    void SetFont(const QFont& font, BOOL redraw = TRUE);
    QFont GetFont() const { return m_font; }
    BOOL GetFont(QFont* font) const;

protected:
    // Style and state flags above the low byte.
    static constexpr DWORD FixedColumns = 0x01000000;
    static constexpr DWORD FixedRows = 0x02000000;
    static constexpr DWORD Inactive = 0x04000000;

    // A notice seen by the control before its owner (a derived control drawing its own
    // items, say): true when handled there, with *result the answer.
    virtual bool OnReflectNotify(NMARRAYCTRL* notice, int* result);
    // Sends the notice to the control, then to the owner; the answer.
    int SendNotify(NMARRAYCTRL* notice);

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // An off-screen drawing surface, never smaller than 1 x 1.
    struct CSurface {
        QImage image;
        QColor brush;
        bool Exists() const { return !image.isNull(); }
        void Create(int width, int height, const QColor& colour);
        void Fill();
    };

    void Initialize();
    // At least one item, and item and client sizes not empty.
    bool IsDrawable() const;
    void LayOut();
    void SetDimensions();
    void SetScrollBars();
    void DrawView();
    void DrawOneItem(int index, const QRect& view);
    void DrawSelectionChange(int previous);
    void Repaint();
    QRect CellRect(int index) const;
    QRect ViewRect() const;
    int LineStep(int bar) const;
    int PageStep(int bar) const;
    int Total(int bar) const { return bar == SB_VERT ? m_totalHeight : m_totalWidth; }
    int Client(int bar) const { return bar == SB_VERT ? m_clientHeight : m_clientWidth; }
    int& Position(int bar) { return bar == SB_VERT ? m_vertPos : m_horzPos; }
    QScrollBar* Bar(int bar) const;
    // Where a scroll code leads from the current position, within 0..total.
    int ScrollTarget(int bar, int code, int thumb) const;
    // Moves to the position when it differs: past the end it stops at the last position,
    // below 0 at 0; the bar follows and the view is drawn.
    void MoveTo(int bar, int position);
    void OnBarAction(int bar, int action);
    void SetBar(int bar);
    void UpdateGridSurface();
    void HideToolTip();
    void ShowToolTip(const QPoint& point);
    void Click(QMouseEvent* event, UINT code);
    void ClearView();

    QLabel* m_tip = nullptr;
    DWORD m_tipStyle = 0;
    QColor m_tipBackground;
    QColor m_tipText;
    CSurface m_view;
    CSurface m_item;
    CSurface m_grid;
    QCursor m_cursor;
    UINT m_id = 0;
    DWORD m_style = 0;
    int m_lastTipItem = -1;
    int m_count = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_selected = -1;
    int m_vertLine = 0;
    int m_vertPage = 0;
    int m_horzLine = 0;
    int m_horzPage = 0;
    int m_vertPos = 0;
    int m_horzPos = 0;
    int m_totalHeight = 0;
    int m_totalWidth = 0;
    int m_fixedCount = 0; // the count given to SetColumns / SetRows
    int m_gridThickness = 0;
    int m_thickness = 0; // effective: 0 while grid lines are off
    COLORREF m_bkColor = 0xFFFFFF;
    COLORREF m_gridColor = 0xC0C0C0;
    std::vector<LPARAM> m_data; // only with ACS_ITEMDATA
    QFont m_font;
    CArrayCtrlOwner* m_owner = nullptr;
    bool m_created = false;
    bool m_settingBars = false;
    int m_layingOut = 0;
    bool m_resizedInLayout = false;
};

// What the item array tells the window that owns it; the defaults do nothing.
class CArrayCtrlOwner {
public:
    virtual ~CArrayCtrlOwner() = default;
    // Clicks, double clicks and activation, drawing (pDC set) and deletion.
    virtual int OnArrayCtrlNotify(NMARRAYCTRL* notice) { return 0; }
    // The tooltip asks for an item's text.
    virtual void OnArrayCtrlGetTipText(NMARRAYCTRLTIP* notice) {}
};
