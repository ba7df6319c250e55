#pragma once
// The report list behind every list window: typed columns whose descriptors live in the
// header, rows whose every cell keeps its own text (unformatted: numbers with "." and no
// grouping, dates "%d/%m/%Y"), image, data word, background colour and check; display
// formatting in the Italian locale, type-ahead over the sorted column, sorting by column
// type, the column layout saved per user, and printing over pages.
//
// The rows live in the list as row records; the view reads them through a model of its
// own, so the list stays fast with 100,000 rows. Out-of-range rows, columns and cells
// never fail: reads answer the neutral values (null text, -1 image, 0 data), writes do
// nothing.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CListRowReader.h"
#include "controls/ListViewTypes.h"
#include "platform/CObject.h"
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariantList>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class CDatabase;
class CDorvoHeaderCtrl;
class CDorvoListModel;
class CDorvoListOwner;
class COleDateTime;
class QComboBox;
class QPaintDevice;
class QPrinter;
class QTimer;

class CDorvoListCtrl : public QTableView, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoListCtrl)

public:
    class CListCtrlPrintJob;
    class CListCtrlDataPage;

    // One cell of a row.
    struct CCellInfo {
        QString m_text;
        int m_image = -1;
        int m_stateImage = -1;
        DWORD m_data = 0;
        COLORREF m_bkColor = CLR_NONE;
        int m_check = 0;
    };

    // The record of a row: one cell per column that existed when the row was inserted.
    // A derived list may carry larger records (AllocateItemInfo).
    class CItemInfo {
    public:
        static constexpr DWORD StrikeOut = 0x1; // drawn struck out (marked deleted)
        static constexpr DWORD Set = 0x2;       // a text was set since the row was made

        explicit CItemInfo(int cellCount);
        virtual ~CItemInfo();
        CItemInfo(const CItemInfo&) = delete;
        CItemInfo& operator=(const CItemInfo&) = delete;

        int GetCellCount() const { return m_cellCount; }
        // Null for a column outside the row's cells.
        CCellInfo* GetCell(int column) const {
            return column >= 0 && column < m_cellCount ? &m_cells[column] : nullptr;
        }
        // A column inserted in front of existing cells, or deleted: the cells after it move.
        void InsertCell(int column);
        void RemoveCell(int column);

        std::unique_ptr<CCellInfo[]> m_cells;
        int m_cellCount = 0;
        DWORD m_flags = Set;
    };

    // The search record of FindItem.
    struct CFindInfo {
        static constexpr DWORD ByData = 0x1;
        static constexpr DWORD ByText = 0x2;
        DWORD m_flags = 0;
        QString m_text; // null: no text
        DWORD m_data = 0;
        int m_column = -1;
    };

    static const QString s_dateFormat;     // "%d/%m/%Y"
    static const QString s_timeFormat;     // "%H:%M:%S"
    static const QString s_dateTimeFormat; // "%d/%m/%Y %H:%M:%S"

    explicit CDorvoListCtrl(QWidget* parent = nullptr);
    ~CDorvoListCtrl() override;

    // --- Set-up -------------------------------------------------------------------------
    // Grid lines, then the image lists, then the header. Runs once, when the list is first
    // shown or a column is first inserted (so a derived list's header is the one built).
    virtual void Initialize();
    virtual void InitializeHeaderCtrl();
    virtual void InitializeImageList();
    // The list's header; built on first use.
    CDorvoHeaderCtrl* GetHeaderCtrl();
    CDorvoHeaderCtrl* GetHeaderCtrl() const;

    // Row and state images from bitmap strips of square images (the colour RGB(0, 128, 128)
    // is transparent); a null strip sets no images.
    void SetImageList(const QPixmap& bitmap, int size, const QPixmap& stateBitmap, int stateSize);
    // An empty list of square row images of the given size (thumbnail lists fill it); the
    // rows become tall enough for them.
    void SetThumbImageList(int size);
    QList<QPixmap>& RowImageList() { return m_rowImages; }
    QList<QPixmap>& StateImageList() { return m_stateImages; }

    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool IsSortable() const { return m_sortable; }
    void EnableColumnMenu(bool enable) { m_columnMenu = enable; }
    bool IsColumnMenuEnabled() const { return m_columnMenu; }
    void ShowFilterHeader(bool show);
    bool IsFilterHeaderShown() const { return m_filterRow; }
    void SetSelectedCellRGB(COLORREF colour);
    COLORREF GetSelectedCellRGB() const { return m_selectedCellColour; }
    void EnableSelectedCellRGB(int enable);
    int GetSelectedSubItem() const { return m_currentColumn; }
    int GetColumnCount() const { return m_columnCount; }

    // LVS_EX_GRIDLINES, LVS_EX_CHECKBOXES (a check box in front of every row).
    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    void SetExtendedStyle(DWORD style);

    // Who hears the list's notices (CDorvoListOwner.h); null: the nearest parent widget
    // that implements the interface.
    void SetOwner(CDorvoListOwner* owner) { m_owner = owner; }
    CDorvoListOwner* GetOwner() const;

    // Painting suspended (false) and resumed (true) around bulk changes.
    void SetRedraw(bool redraw);

    // The key under HKEY_CURRENT_USER of the saved layout; empty: no saving or restoring.
    void SetRegistryKey(const QString& key) { m_registryKey = key; }
    const QString& GetRegistryKey() const { return m_registryKey; }

    // --- Columns ------------------------------------------------------------------------
    // -1 for a negative index. A copy of the descriptor goes to the header; a descriptor
    // with visible 0 gives a hidden column. Returns the new column's index.
    int InsertColumn(int column, const CDorvoListColumnInfo& info);
    // -1 for a null record; otherwise a text column from the record.
    int InsertColumn(int column, const LVCOLUMN* record);
    BOOL DeleteColumn(int column);
    BOOL DeleteAllColumns();
    bool GetColumn(int column, CDorvoListColumnInfo& info) const;
    // The header takes the descriptor's width, title, alignment and order; the stored
    // descriptor keeps its other fields.
    bool SetColumn(int column, const CDorvoListColumnInfo& info);
    void SetColumnType(int column, CDorvoListColumnInfo::EType type);
    CDorvoListColumnInfo::EType GetColumnType(int column) const;
    CDorvoListColumnInfo::EEditType GetColumnEditType(int column) const;
    BOOL SetColumnVisible(int column, BOOL visible);
    int GetColumnVisible(int column) const;
    // FALSE without a header; TRUE (and nothing changed) for an index outside the columns.
    BOOL SetColumnRemovable(int column, BOOL removable);
    bool CheckColumnOverflow(int column) const { return column >= 0 && column < m_columnCount; }
    // The column's display position; -1 when absent.
    int IndexToOrder(int column) const;
    // The current width in pixels (0 for a hidden column); 0 outside the columns.
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    // The column (every visible column when negative) fitted to its content, at least 10 pixels.
    void AutoSizeColumns(int column = -1);
    // The visible columns stretched or shrunk to the list's width in their proportions.
    void AutoProportionalSizeColumns();

    // --- Rows ---------------------------------------------------------------------------
    // A row with one cell per column; the text, image and background go to cell 0.
    // Returns the new row's index (an index past the end appends), -1 on failure.
    int InsertItem(int row, const QString& text, int image = -1, COLORREF background = CLR_NONE);
    int InsertItem(int row, long value, int image = -1, COLORREF background = CLR_NONE);
    // kind: VAR_TIMEVALUEONLY the time, VAR_DATEVALUEONLY the date, otherwise both.
    int InsertItem(int row, const COleDateTime& value, unsigned kind, int image = -1,
                   COLORREF background = CLR_NONE);
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();
    // Returns the row's new index; `from` when both are equal; -1 for a row outside the list.
    int MoveItem(int from, int to);
    int MoveItemUp(int row) { return MoveItem(row, row - 1); }
    int MoveItemDown(int row) { return MoveItem(row, row + 1); }
    int MoveItemFirst(int row) { return MoveItem(row, 0); }
    int MoveItemLast(int row) { return MoveItem(row, GetItemCount() - 1); }
    CItemInfo* GetItem(int row) const;
    bool CtrlItem(int row) const { return row >= 0 && row < GetItemCount(); }
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }

    // --- Reading rows from the database ------------------------------------------------
    // Runs the SELECT (the values for its "?" markers) and hands each of its rows to `write`,
    // which appends it (InsertItem at GetItemCount()): the first screenful now, the rest from
    // the event loop (CListRowReader: its own read-only snapshot, never the caller's
    // transaction left open). What concerns the whole list never works on a part: a sort,
    // find, type-ahead, "select all" or print asked while reading reads the rest first; only a
    // sort by `orderColumn` in `orderDirection` (the order the SELECT's ORDER BY gives the
    // rows; -1: none) is applied once the last row is in. Emptying the list, a new read and
    // the list going stop the read, so that no row of an old read arrives later.
    // Throws CDBException when the read cannot start.
    void ReadRows(CDatabase& database, const QString& sql, const QVariantList& values,
                  const CListRowReader::Writer& write, int orderColumn = -1, int orderDirection = 1);
    // The same over a read of the window's own on `database` (a recordset opened forward-only
    // and read-only): `step` appends its next row (false after the last), `close` ends it. In
    // the background only outside a transaction of the connection.
    void ReadRows(CDatabase& database, const CListRowReader::Step& step, const std::function<void()>& close,
                  int orderColumn = -1, int orderDirection = 1);
    bool IsReading() const { return m_reader && m_reader->IsReading(); }
    // Reads the rest of a running read now. An error is shown over the list and gives false
    // (the rows read so far stay).
    bool EnsureAllRows();
    // Stops a running read; the rows not read yet are dropped.
    void StopReading();
    // Runs `fn` once every row is in: now when no read runs, else when the read ends (never
    // after a read that stopped before its end). Counts and totals of the whole list go here.
    void WhenAllRows(const std::function<void()>& fn);
    // The rows one screen of the list shows (a generous screen before the list is laid out).
    int FirstScreenRows() const;

    // --- Cells --------------------------------------------------------------------------
    // The stored text; a null string out of range (an empty cell gives an empty, non-null one).
    QString GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, const QString& text);
    bool SetItemText(int row, int column, long value);
    bool SetItemText(int row, int column, const COleDateTime& value, unsigned kind);
    // The text's leading integer; 0 when empty or out of range.
    long GetItemLong(int row, int column) const;
    // The text as a date and time; a null value when empty or out of range.
    COleDateTime GetItemDateTime(int row, int column) const;
    int GetItemImage(int row, int column) const;
    void SetItemImage(int row, int column, long image);
    int GetItemStateImage(int row, int column) const;
    void SetItemStateImage(int row, int column, long image);
    DWORD GetItemData(int row, int column) const;
    void SetItemData(int row, int column, DWORD data);
    COLORREF GetItemBkColor(int row, int column) const;
    void SetItemBkColor(int row, int column, COLORREF colour);
    // Column 0 only in a list with check boxes. Setting returns the previous value.
    int GetItemCheck(int row, int column) const;
    int SetItemCheck(int row, int column, int check);
    int GetCheck(int row) const { return GetItemCheck(row, 0); }
    int SetCheck(int row, int check) { return SetItemCheck(row, 0, check); }

    // --- Row flags and selection --------------------------------------------------------
    void SetItemStrikeOut(int row, bool strikeOut);
    void ToggleItemStrikeOut(int row);
    bool IsItemStrikeOut(int row) const;
    // A "null" row is a placeholder whose texts were never set.
    void SetItemNull(int row, bool isNull);
    bool IsItemNull(int row) const;
    bool IsItemSelected(int row) const;
    // Adds the row to the selection; a single-selection list keeps only this row selected.
    void SelectItem(int row, bool focus);
    void UnselectItem(int row, bool focus);
    void SelectAllItems();
    void UnselectAllItems();
    void InvalidateItemRect(int row);
    int GetSelectedCount() const;
    // The selected rows in ascending order, read from the selection's ranges (a selection of many
    // separate rows is not scanned row by row against every range).
    QList<int> GetSelectedRows() const;
    // The next row after `start` (from the top when -1) with the state asked (LVNI_*); -1 when none.
    int GetNextItem(int start, UINT flags) const;
    bool EnsureVisible(int row, bool partialOK);

    // --- Search -------------------------------------------------------------------------
    // From `start` (0 when negative): the first row whose cell in the record's column has
    // its data word (ByData) or exactly its text (ByText); -1 when none. A row without a
    // cell in that column never matches.
    int FindItem(const CFindInfo& info, int start) const;
    // The list view's own search over the rows after `start` (LVFI_*).
    int FindItem(const LVFINDINFO* info, int start) const;

    // --- Display ------------------------------------------------------------------------
    // The cell's text as shown: grouped numbers, amounts and percentages.
    QString GetDisplayText(int row, int column) const;
    // A stored text formatted for a column of the given data type.
    QString FormatText(const QString& text, int type) const;
    QChar GetDecimalSeparator() const { return m_decimalSeparator; }
    QChar GetThousandsSeparator() const { return m_thousandsSeparator; }
    QChar GetCurrencySymbol() const { return m_currencySymbol; }

    // --- Sorting (directions: 0 none, 1 ascending, 2 descending) ------------------------
    // Marks the header when asked and sorts the rows (when more than one) by the column's
    // data type. Rows that compare equal keep their order.
    void SortColumn(int column, int direction, BOOL markHeader);
    // The same for a sort the window keeps across a new read (the saved or chosen one): while
    // a read runs it waits for the last row, so the first rows show as they come (in the
    // order the SELECT gives them), and sorts by the list's own rule once all are in.
    void SortColumnWhenRead(int column, int direction, BOOL markHeader);
    // The header marks only; the rows are not sorted.
    void SetSortedColumn(int column, int direction);
    int GetSortedColumn() const;
    int GetSortType() const;
    bool IsSorted() const { return GetSortedColumn() >= 0; }
    void ReSort();

    // Comparers of two cell texts; the sign is flipped for a direction other than 1.
    // An empty text, and a number, date or time that does not parse, sorts before any
    // value in ascending order.
    static int CompareText(const QString& a, const QString& b, int direction);
    static int CompareTextNoCase(const QString& a, const QString& b, int direction);
    static int CompareInt(const QString& a, const QString& b, int direction);
    static int CompareLire(const QString& a, const QString& b, int direction) {
        return CompareInt(a, b, direction);
    }
    static int CompareFloat(const QString& a, const QString& b, int direction);
    static int CompareEuro(const QString& a, const QString& b, int direction) {
        return CompareFloat(a, b, direction);
    }
    static int CompareDate(const QString& a, const QString& b, int direction);
    static int CompareDateTime(const QString& a, const QString& b, int direction);
    static int CompareTime(const QString& a, const QString& b, int direction);
    // Two row records (CItemInfo*) by the packed parameter: column in bits 0-7, data type
    // in bits 8-15, direction in bits 16-23.
    static int Compare(LPARAM item1, LPARAM item2, LPARAM sortParam);
    static LPARAM MakeSortParam(int column, int type, int direction);
    // The tint of the sorted column: unchanged on a device of fewer than 9 bits per pixel.
    static COLORREF GetSortColumnColor(const QPaintDevice* device, COLORREF colour);

    // --- Saved layout -------------------------------------------------------------------
    BOOL SaveState();
    BOOL RestoreState();
    // TRUE when n < 1 or every entry lies in 0 .. n - 1 and none repeats.
    static BOOL VerifyOrderArray(const int* order, int n);

    // --- Printing -----------------------------------------------------------------------
    // 0: straight to the default printer; otherwise the print dialog first.
    void Print(int showDialog);
    // Onto a printer already set up (a PDF file, say); false when nothing could be printed.
    bool Print(QPrinter& printer);

    // The widest item text of the combo box in its font plus 6 pixels; -1 without a box.
    static int ComboBoxCalcHorzExtent(QComboBox* combo);

    // --- Hooks (the list-view notifications) -------------------------------------------
    // A click on a column title: sorts when the list is sortable, then tells the owner.
    virtual void OnColumnClick(int column);
    // The header's filter field was left (text null when cancelled): the owner's answer.
    virtual int OnFilterChange(int column, const QString* text);
    // A double click on a header divider: auto-sizes the visible column it closes.
    virtual void OnHeaderDividerDblClick(int item);
    // A double click on the rows, left or right button (row and column -1 on empty space):
    // tells the owner. A derived list that consumes the click does not call the base.
    virtual void OnDblClick(int row, int column, bool rightButton);
    // A right click or the context-menu key: the owner's answer (non-zero: handled).
    virtual int OnContextMenu(int row, const QPoint& globalPos);
    // The user toggles the check box of a row: the owner may refuse (non-zero); then the check
    // changes and the owner is told. Returns whether it changed.
    virtual bool OnCheckToggle(int row);
    // The in-cell edit notices: the owner's answers (0 without an owner).
    virtual int OnBeginLabelEdit(const NMLVDISPINFO& info);
    virtual int OnEndLabelEdit(const NMLVDISPINFO& info);
    virtual void OnItemChanged(const NMLISTVIEW& info);
    virtual int OnItemChanging(const NMLISTVIEW& info);

    // --- Drawing ------------------------------------------------------------------------
    // Paints one cell (called for every visible cell).
    virtual void DrawItem(QPainter* painter, const QStyleOptionViewItem& option, int row, int column);
    // The check box of a cell: a square of the cell's height less 3, 1 pixel below its top;
    // left in column 0 of a list with check boxes, otherwise centred.
    QRect GetCheckRect(const QRect& cell, int column) const;
    // The row height for the list's font and images.
    int GetRowHeight() const;

signals:
    // The last row of a read is in (ReadRows).
    void AllRowsRead();

protected:
    // The header the view shows from the start, made by `makeHeader` (parent: the list) before
    // the view takes its model, so that the view never measures a header of its own; the header
    // becomes the list's when InitializeHeaderCtrl attaches it (PreparedHeaderCtrl). Without
    // `itemDelegate` the derived list gives the view its own delegate.
    using HeaderMaker = CDorvoHeaderCtrl* (*)(QWidget* list);
    // The plain header of a list (a HeaderMaker).
    static CDorvoHeaderCtrl* NewPlainHeader(QWidget* list);
    CDorvoListCtrl(QWidget* parent, HeaderMaker makeHeader, bool itemDelegate);
    // The header made at construction when it is exactly of the class `kind` and not attached
    // yet; null otherwise.
    CDorvoHeaderCtrl* PreparedHeaderCtrl(const QMetaObject& kind) const;
    // Makes `header` the list's header (a derived list's InitializeHeaderCtrl calls it).
    void AttachHeaderCtrl(CDorvoHeaderCtrl* header);
    virtual CItemInfo* AllocateItemInfo(int cellCount);
    virtual void DeallocateItemInfo(int row);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // After rows appended below the visible rows and no other change, only the scroll bars
    // follow (a read in slices would repaint every visible row after each slice otherwise).
    void doItemsLayout() override;
    void changeEvent(QEvent* event) override;

    // Set-up, helpers and state shared with derived lists.
    void ensureInitialized();
    void insertRowRecord(int row, CItemInfo* info);
    void cellChanged(int row, int column);
    void rowChanged(int row);
    void updateRowHeight();
    void typeAhead(const QString& character);
    void applySort(int column, int type, int direction);
    QFont cellFont(DWORD style, bool strikeOut) const;
    int contentWidth(int column) const;

    std::vector<CItemInfo*> m_rows;
    CDorvoListModel* m_model = nullptr;
    // Since the view's last layout: rows appended out of sight, and any other change of rows or
    // columns (the view's first layout counts as one).
    bool m_appendedOutOfSight = false;
    bool m_layoutChanged = true;
    // The first of the rows appended out of sight since the last layout: the view has neither
    // painted nor laid them out, so their cells change without telling it.
    int m_firstUnlaidRow = std::numeric_limits<int>::max();
    QPointer<CDorvoHeaderCtrl> m_header;
    QPointer<CDorvoHeaderCtrl> m_preparedHeader;
    CDorvoListOwner* m_owner = nullptr;
    bool m_initialized = false;

    int m_currentColumn = 0;
    QString m_registryKey;
    bool m_sortable = true;
    bool m_columnMenu = false;
    bool m_filterRow = false;
    DWORD m_extendedStyle = 0;
    int m_columnCount = 0;

    int m_imageSize = -1;
    int m_stateImageSize = -1;
    QPixmap m_imageBitmap;
    QPixmap m_stateImageBitmap;
    QList<QPixmap> m_rowImages;
    QList<QPixmap> m_stateImages;

    QString m_typeAheadText;
    qint64 m_typeAheadTick = 0;

    // The read of ReadRows, the order its rows come in and the sort that waits for its end.
    CListRowReader* m_reader = nullptr;
    int m_readOrderColumn = -1;
    int m_readOrderDirection = 1;
    bool m_sortWhenRead = false;
    int m_sortWhenReadColumn = -1;
    int m_sortWhenReadDirection = 1;
    std::vector<std::function<void()>> m_whenAllRows;
    void startReading(int orderColumn, int orderDirection);
    void readEnded();

    // The records of a long list just emptied, not freed yet: a read that follows frees two
    // for each row it writes (so its first rows do not wait for the last read's to be freed,
    // and the rows held never grow), the rest go when it ends or stops; without a read, all
    // go from the event loop.
    std::vector<CItemInfo*> m_discarded;
    QTimer* m_discardTimer = nullptr;
    int m_rowsAnnounced = 0;
    void freeDiscarded(size_t most = std::numeric_limits<size_t>::max());

    COLORREF m_selectedCellColour = RGB(192, 0, 0);
    int m_selectedCellHighlight = 0;

    QChar m_decimalSeparator;
    QChar m_thousandsSeparator;
    QChar m_currencySymbol;
};
