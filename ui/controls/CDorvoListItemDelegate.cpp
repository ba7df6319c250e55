/*
 * Draws the cells of a list and shows a tooltip for text that does not fit. Texts, widths, images
 * and fonts are asked of the list at each call, so the delegate keeps no copy that could go stale.
 * CutText repeats the list's layout arithmetic and has to change together with DrawItem.
 */
#include "controls/CDorvoListItemDelegate.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

CDorvoListItemDelegate::CDorvoListItemDelegate(CDorvoListCtrl* list)
    : QAbstractItemDelegate(list), m_list(list) {}

void CDorvoListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The view uses one painter for many cells, so a pen, font or clip set in DrawItem must not
    // reach the next cell.
    painter->save();
    m_list->DrawItem(painter, option, index.row(), index.column());
    painter->restore();
}

QSize CDorvoListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = m_list->GetDisplayText(index.row(), index.column());
    return QSize(option.fontMetrics.horizontalAdvance(text) + 8, m_list->GetRowHeight());
}

// In a column 100 wide with rows 20 high, a check box and an image 16 wide leave 100 - 8 - 20 - 18
// = 54: a text 60 wide is returned whole, one of exactly 54 counts as fitting.
QString CDorvoListItemDelegate::CutText(int row, int column) const {
    CDorvoListColumnInfo info;
    if (!m_list->GetColumn(column, info) || !info.m_visible ||
        info.m_type == CDorvoListColumnInfo::eCheckBox || info.m_editType == CDorvoListColumnInfo::eEditCheck)
        return QString();
    const QString text = m_list->GetDisplayText(row, column);
    if (text.isEmpty())
        return QString();
    // The room the list's DrawItem leaves the text: the cell less its margins, check box and image.
    int room = m_list->GetColumnWidth(column) - 8;
    if (column == 0 && (m_list->GetExtendedStyle() & LVS_EX_CHECKBOXES))
        room -= m_list->GetRowHeight();
    const int image = m_list->GetItemImage(row, column);
    if (image >= 0 && image < m_list->RowImageList().size())
        room -= m_list->RowImageList().at(image).width() + 2;
    // The width is measured in the column's own style, since bold or italic changes it.
    QFont font = m_list->font();
    font.setBold(info.m_fontStyle != 0);
    font.setItalic((info.m_fontStyle & CDorvoListColumnInfo::FontItalic) != 0);
    return QFontMetrics(font).horizontalAdvance(text) > room ? text : QString();
}

bool CDorvoListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    const QString whole = CutText(index.row(), index.column());
    if (whole.isEmpty()) {
        // A tip left from a neighbouring cell would otherwise stay up over a cell that shows all
        // its text.
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), whole, view, option.rect);
    return true;
}
