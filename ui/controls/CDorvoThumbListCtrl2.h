#pragma once
// A square grid of 1, 4, 9 or 16 cells that fills the control, one record per cell: the
// picture (decoded scaled to its cell when first drawn, again only when the cell size
// changes), a panel with the values of the item's
// columns 1 and up, the caption (column 0), a zoom button "Z", a quantity box showing the
// editable column and an add button "+". A click on the quantity box opens an editor for
// it; the buttons, and Enter in the editor, call the hooks of a derived list.
//
// Rectangles follow the list-view's: a right or bottom edge is the first pixel outside.
// Item k sits in row k / n and column k % n of the n x n cells.
#include "controls/ListViewTypes.h"
#include <QImage>
#include <QAbstractItemView>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QStandardItemModel;
class CDorvoThumbListCtrl2NumlEditBox;

class CDorvoThumbListCtrl2 : public QAbstractItemView {
    Q_OBJECT

public:
    enum EImgNumber { IMG_1 = 1, IMG_4 = 4, IMG_9 = 9, IMG_16 = 16 };

    static constexpr int DTLC2_LABEL_HEIGHT = 15; // the caption strip
    static constexpr bool AUTOARRANGE = true;
    static constexpr int ALIGNMENT = 0;

    explicit CDorvoThumbListCtrl2(QWidget* parent = nullptr);
    ~CDorvoThumbListCtrl2() override;

    // --- Columns and items (the list-view's) ----------------------------------------------
    // Column 0 is the caption, the others fill the panel. Returns the new column's index.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT);
    int GetColumnCount() const;
    int GetItemCount() const;
    // A null text for a cell that does not exist.
    QString GetItemText(int item, int subItem) const;
    BOOL SetItemText(int item, int subItem, const QString& text);
    // The cell's bounds in client coordinates; an empty rectangle for no such item.
    QRect GetItemRect(int item) const;

    void SetImageDirectory(const QString& folder);
    // An item whose picture is the folder joined with `fileName`, read now (a missing or
    // unreadable file leaves it without one). The new index, or -1.
    int InsertItem(int index, const QString& caption, const QString& fileName);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    QString GetItemImageFilename(int index) const;
    // The item's picture at the cell's size; null when it has none.
    const QImage* GetItemImage(int index) const;
    // How many pictures were decoded so far.
    int GetDecodeCount() const { return m_decoded; }
    BOOL Arrange();
    // Stores the mode and sizes the cells; a mode other than 1, 4, 9, 16 changes no size.
    void SetImgNumber(EImgNumber mode);
    EImgNumber GetImgNumber() const { return m_mode; }
    // The cell size (the icon spacing): the client size divided by the cells per row and column.
    QSize GetIconSpacing() const { return m_cellSize; }
    // The column shown in the quantity box; -1 none.
    void SetEditableSubitem(int subItem) { m_editableSubItem = subItem; }
    int GetEditableSubitem() const { return m_editableSubItem; }

    // The caption strip of a cell, where caption, quantity box and buttons are drawn and
    // clicked: 3 pixels in from the cell's sides, its last DTLC2_LABEL_HEIGHT rows.
    static QRect GetStripRect(const QRect& cell);
    // The quantity box within a caption strip: from its right edge - 107 to its right edge - 32.
    static QRect GetQtaRect(const QRect& strip);

    // The quantity editor over `rect` for the cell (item, subItem); with keepEmpty an empty
    // box writes an empty text. The editor, or null for a cell that does not exist.
    CDorvoThumbListCtrl2NumlEditBox* DrawNumEditBox(const QRect& rect, int item, int subItem, bool keepEmpty);

    // The zoom button (Z) of the item.
    virtual void OnButton1Pressed(int item) {}
    // The add button (+) of the item, and Enter in its quantity box.
    virtual void OnButton2Pressed(int item) {}

    COLORREF GetBkColor() const { return m_bkColor; }

protected:
    static QRect GetAddRect(const QRect& strip);
    static QRect GetZoomRect(const QRect& strip);
    static QRect GetCaptionRect(const QRect& strip);

    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The cells, row by row from the top-left corner; no scrolling.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex& index) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    class CThumbDelegate;
    friend class CThumbDelegate;
    friend class CDorvoThumbListCtrl2NumlEditBox;

    struct CRecord {
        QString path;
        QImage picture; // null: none
        QSize decodedFor; // the area the picture was decoded for; invalid: not yet
    };
    // The item's picture decoded for the area (once per area).
    const QImage& Picture(int item, const QSize& area) const;

    void SetUp();
    void UpdateCellSize();
    // The item of a click at the point; -1 when the cell there holds none.
    int ItemAt(const QPoint& point) const;

    QStandardItemModel* m_model;
    mutable std::vector<CRecord> m_records;
    mutable int m_decoded = 0;
    QString m_imageDirectory;
    EImgNumber m_mode = IMG_1;
    QSize m_cellSize;
    int m_cellsPerRow = 1;
    int m_editableSubItem = -1;
    COLORREF m_bkColor;
    COLORREF m_frameShadow;
    COLORREF m_frameHighlight;
    COLORREF m_valueBackground;
    COLORREF m_valueText;
    COLORREF m_captionBackground;
    COLORREF m_captionText;
    COLORREF m_selectedCaptionBackground;
    COLORREF m_selectedCaptionText;
    QPointer<CDorvoThumbListCtrl2NumlEditBox> m_editBox;
};
