#pragma once
// The drop-down list's items of an owner-drawn combo box: each item is drawn by the combo box's
// own DrawItem, at the combo box's fixed ItemHeight.
#include <QStyledItemDelegate>

template <class TCombo> class COwnerDrawItemDelegate : public QStyledItemDelegate {
public:
    explicit COwnerDrawItemDelegate(TCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), TCombo::ItemHeight);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_combo->DrawItem(painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }

private:
    TCombo* m_combo;
};
