#pragma once
// Paints the cells of a report list through the list's own DrawItem; a cell whose text its
// column cuts shows the whole text as its tooltip.
#include <QAbstractItemDelegate>

class CDorvoListCtrl;

class CDorvoListItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit CDorvoListItemDelegate(CDorvoListCtrl* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text of a cell too long for the room its column gives it, whole; empty when the cell
    // shows it all.
    QString CutText(int row, int column) const;

private:
    CDorvoListCtrl* m_list;
};
