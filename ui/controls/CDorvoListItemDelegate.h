#pragma once
// Paints the cells of a report list through the list's own DrawItem.
#include <QAbstractItemDelegate>

class CDorvoListCtrl;

class CDorvoListItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit CDorvoListItemDelegate(CDorvoListCtrl* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CDorvoListCtrl* m_list;
};
