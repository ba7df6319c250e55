#pragma once
// The drop-down list's items of an owner-drawn combo box: each item is drawn by the combo box's
// own DrawItem, at the combo box's fixed ItemHeight. PaintOwnerDrawnComboFrame paints the closed
// box around the item the combo box draws itself.
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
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

// The closed box's frame and drop-down button, without text or icon; the edit field's rectangle,
// where the combo box draws its current item.
inline QRect PaintOwnerDrawnComboFrame(QStylePainter& painter, const QComboBox* combo, QStyleOptionComboBox option) {
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}
