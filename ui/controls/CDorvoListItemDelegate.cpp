#include "controls/CDorvoListItemDelegate.h"

#include "controls/CDorvoListCtrl.h"

#include <QPainter>

CDorvoListItemDelegate::CDorvoListItemDelegate(CDorvoListCtrl* list)
    : QAbstractItemDelegate(list), m_list(list) {}

void CDorvoListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->save();
    m_list->DrawItem(painter, option, index.row(), index.column());
    painter->restore();
}

QSize CDorvoListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = m_list->GetDisplayText(index.row(), index.column());
    return QSize(option.fontMetrics.horizontalAdvance(text) + 8, m_list->GetRowHeight());
}
