#pragma once
// The column header of the report list. Each column's descriptor is the header item's
// data. A hidden column has width 0 and stands behind the visible ones; the header paints
// its titles itself (hot and pressed looks, the sort mark of the sorted column), drags its
// dividers itself so that a hidden column never opens, shows an optional filter row under
// the titles, and offers the column menu and the "Ordina colonne" chooser.
#include "controls/ListViewTypes.h"
#include "platform/CObject.h"
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class CDorvoHeaderFilterEdit;
class CDorvoListColumnInfo;
class CDorvoListCtrl;
class QMenu;

class CDorvoHeaderCtrl : public QHeaderView, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoHeaderCtrl)

public:
    // Column menu commands; the "Colonne" entries use the column index + 1.
    enum {
        ID_AUTOSIZE_COLUMN = 1000,
        ID_AUTOSIZE_COLUMNS = 1001,
        ID_PROPORTIONAL_COLUMNS = 1002,
        ID_RESTORE_COLUMNS = 1003,
        ID_MOVE_LEFT = 1004,
        ID_MOVE_RIGHT = 1005,
        ID_ORDER_COLUMNS = 1006,
    };
    static constexpr int FilterRowHeight = 20;
    // Control id of the filter edit.
    static constexpr int FilterEditId = 101;

    explicit CDorvoHeaderCtrl(QWidget* parent = nullptr);
    ~CDorvoHeaderCtrl() override;

    // The list the header belongs to (set when the list attaches it).
    void SetListCtrl(CDorvoListCtrl* list);
    CDorvoListCtrl* GetListCtrl() const;

    // --- Items --------------------------------------------------------------------------
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The list inserted column `column` into its model: the item takes the descriptor
    // (owned from now on), the title, format, width and, when asked, order.
    void InsertItem(int column, std::unique_ptr<CDorvoListColumnInfo> info);
    // Before the list removes the column: the descriptor is freed.
    void DeleteItem(int column);
    // The descriptor; null for an index outside the items.
    CDorvoListColumnInfo* GetColumnInfo(int column) const;
    QString GetItemText(int column) const;
    int GetItemFormat(int column) const;
    // The item's width, title (up to 256 characters), order and format; the stored
    // descriptor is not replaced.
    BOOL SetColumn(int column, const CDorvoListColumnInfo& info);

    // FALSE outside the items. Hiding gives width 0 and puts the column behind the visible
    // ones; showing gives it the descriptor's width at display position
    // min(column, visible columns - 1).
    BOOL ShowColumn(int column, BOOL show);
    // The visible columns of the order keep their sequence at the front; the others fill
    // the order from the back (the first of them last). The result becomes the order.
    BOOL SetColumnOrder(int n, const int* order);
    // For each display position the column shown there.
    std::vector<int> GetColumnOrder() const;
    int GetVisibleColumnCount() const;

    // The narrowest width that shows a title whole in the header's font.
    int TitleWidth(const QString& title) const;
    int GetItemWidth(int column) const;
    BOOL SetItemWidth(int column, int width);
    BOOL GetItemWidths(int n, int* widths) const;
    BOOL SetItemWidths(int n, const int* widths);
    // 0 for an item without descriptor.
    void GetVisibleArray(int n, int* visible) const;
    void SetVisibleArray(int n, const int* visible);

    // The visible column a divider closes: the item itself when visible, else the nearest
    // visible column before it in display order; -1 when none.
    int GetClosingVisibleColumn(int item) const;
    // HHT_* for a point of the header; *item the item hit (-1 when none).
    UINT HitTest(const QPoint& point, int* item) const;

    // --- Sort marks (kept here for the list) --------------------------------------------
    void SetSortMark(int column, bool ascending);
    int GetSortedColumn() const { return m_sortedColumn; }
    bool IsSortAscending() const { return m_ascending; }

    // --- Filter row ---------------------------------------------------------------------
    void SetFilterRow(bool on);
    bool HasFilterRow() const { return m_filterRow; }
    // Opens the filter edit over the column's filter cell.
    void OpenFilterEdit(int column);
    CDorvoHeaderFilterEdit* GetFilterEdit() const;
    int GetFilterColumn() const { return m_filterColumn; }
    // The filter edit was left (text null when cancelled): the list's answer.
    int OnFilterChange(int column, const QString* text);

    // --- Column menu --------------------------------------------------------------------
    // The menu for the column under the mouse (-1 when none); null when the list has its
    // column menu disabled. The caller owns it; each action's data is its command id.
    QMenu* CreateColumnMenu(int column);
    void OnColumnMenuCommand(int id, int column);
    // "Rispristina colonne": the inserted order, removable columns shown, inserted widths.
    void RestoreColumns();
    // "Ordina colonne...": the column chooser, modal.
    void ShowColumnChooser();

    // --- Geometry and painting ----------------------------------------------------------
    virtual void DrawHeaderItem(QPainter* painter, const QRect& rect, int item, BOOL sorted, BOOL ascending);
    virtual void DrawHeader(QPainter* painter);
    // The bottom 20 pixels of the client area (the client area without filter row).
    virtual QRect GetFilterRowRect() const;
    virtual QRect GetFilterCellRect(int item) const;
    virtual QRect GetTitleRowRect() const;
    virtual QRect GetTitleCellRect(int item) const;
    // The item's whole rectangle in the header.
    QRect GetItemRect(int item) const;
    QSize sizeHint() const override;

    int GetSpacing() const { return m_spacing; }
    int GetHotItem() const { return m_hotItem; }
    int GetDragColumn() const { return m_dragColumn; }
    // Reads the colours from the palette again.
    void ReadColors();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The base's measure of a title, kept per title while the font, the style and the sort
    // indicator stay the same (the view asks for every title after each inserted column).
    QSize sectionSizeFromContents(int logicalIndex) const override;

    // State shared with derived headers.
    struct Item {
        std::unique_ptr<CDorvoListColumnInfo> info;
        QString text;
        int format = LVCFMT_LEFT;
    };

    void applyOrder(const std::vector<int>& order);
    void repaintList();
    void setHotItem(int item);
    void endDividerDrag(bool cancel);
    void drawSortMark(QPainter* painter, const QRect& rect, bool ascending) const;

    QPointer<CDorvoListCtrl> m_list;
    std::vector<Item> m_items;

    int m_spacing = 6;
    int m_sortMarkWidth = 8;
    int m_sortMarkHeight = 8;
    bool m_ascending = false;
    int m_sortedColumn = -1;
    bool m_filterRow = false;

    COLORREF m_highlight = 0;
    COLORREF m_shadow = 0;
    COLORREF m_face = 0;
    COLORREF m_text = 0;

    int m_dragColumn = -1;
    int m_pressedItem = -1;
    QPoint m_dragStart;
    int m_dragStartWidth = 0;
    bool m_pressed = false;
    bool m_hotTracking = true;
    int m_hotItem = -1;
    std::vector<int> m_orderAtPress;

    int m_filterColumn = -1;
    QPointer<CDorvoHeaderFilterEdit> m_filterEdit;

    // The titles measured (sectionSizeFromContents) and what the measures hold for.
    mutable QHash<QString, QSize> m_titleSizes;
    mutable QFont m_titleSizesFont;
    mutable const QStyle* m_titleSizesStyle = nullptr;
    mutable bool m_titleSizesSortIndicator = false;
};
