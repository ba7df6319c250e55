#pragma once
// A drop-down combo box whose items have one text per column and a data word, drawn side
// by side with thin separator lines, 40 pixels high. When one of an item's texts does not
// fit its column, a tooltip shows all of them, one per line: for the selected item over
// the closed box, and for the item under the mouse in the open list.
//
// An item added through AddString has a record (its texts and data word); an item added
// any other way has none: its data reads 0xFFFFFFFF and its texts as absent.
#include "controls/CExtComboBox.h"
#include <QStringList>
#include <vector>

class QLabel;
class QTimer;

class CDorvoComboBox : public CExtComboBox {
    Q_OBJECT

public:
    enum EColumnAlign { alignLeft = 0, alignCenter = 1, alignRight = 2 };

    // A column: width in pixels and alignment.
    class CDorvoListColumnInfo {
    public:
        CDorvoListColumnInfo(int width, EColumnAlign align) : m_width(width), m_align(align) {}
        int m_width;
        EColumnAlign m_align;
    };

    static constexpr int ItemHeight = 40;

    explicit CDorvoComboBox(QWidget* parent = nullptr);
    ~CDorvoComboBox() override;

    // Appends a column; its index.
    int InsertColumn(int width, EColumnAlign alignment = alignLeft);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // 0 for a column that does not exist.
    int GetColumnWidth(int column) const;
    int GetColumnAlignment(int column) const;

    // An item with a record: the text in column 0, data 0. Its index.
    int AddString(const QString& text) override;
    // 1, or -1 when the item has no record.
    int SetItemText(int item, int column, const QString& text);
    int SetItemData(int item, DWORD data) override;
    // The record's data word; 0xFFFFFFFF when the item has none.
    DWORD GetItemData(int item) const override;
    // The column's text and its length; -1 when the item has no record.
    int GetLBText(int item, QString& text, int column) const;
    // The first item after `startAfter` (a negative start: from the first item) whose text in
    // the column equals the text exactly, case included; -1 when none.
    int FindString(int startAfter, const QString& text, int column) const;
    // Selects the item found; the box's answer, or -1.
    int SelectString(const QString& text, int startAfter, int column);
    void ResetContent() override;

    // Draws the item's columns in the rectangle; whether every text fitted its cell.
    bool DrawItemText(QPainter* painter, const QRect& rect, int item) const;
    // Draws a whole item: window colours, or the highlight ones when selected.
    void DrawItem(QPainter* painter, const QRect& rect, int item, bool selected) const;
    // The texts of the item joined by line feeds when one of them does not fit in a row of
    // `width` pixels (the columns measured in order, empty texts taking no room); else empty.
    QString TooltipText(int item, int width) const;

    // Whether the item has a record.
    bool HasRecord(int item) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The closed box's area without the drop-down button.
    QRect TestArea() const;
    void UpdateTooltip(const QPoint& point);
    void UpdateListTooltip(const QPoint& point);
    void HideTooltips();
    QStringList Texts(int item) const;

    std::vector<CDorvoListColumnInfo> m_columns;
    QLabel* m_tooltip;     // over the closed box
    QLabel* m_listTooltip; // over the open list
    QTimer* m_timer;
    QTimer* m_listTimer;
};
