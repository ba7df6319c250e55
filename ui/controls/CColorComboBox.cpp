/*
 * Stores a record of name and colour as the user data of each item added through its own methods,
 * and paints from that record. The popup list, by way of the delegate, and the closed box, by way
 * of paintEvent(), both end in the virtual DrawItem(), so an override changes the two together.
 */
#include "controls/CColorComboBox.h"

#include "controls/ColorFunctions.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

// The drop-down list's items, drawn by the combo box.
class CColorComboBox::CColorDelegate : public QStyledItemDelegate {
public:
    // The combo box is the delegate's parent, so the delegate does not outlive the pointer it
    // keeps.
    explicit CColorDelegate(CColorComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_combo->DrawItem(painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }

private:
    CColorComboBox* m_combo;
};

CColorComboBox::CColorComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new CColorDelegate(this));
}

CColorComboBox::~CColorComboBox() = default;

int CColorComboBox::AddString(const QString& text, COLORREF colour) {
    return InsertString(count(), text, colour);
}

int CColorComboBox::InsertString(int index, const QString& text, COLORREF colour) {
    // An index outside the items appends instead of failing.
    if (index < 0 || index > count())
        index = count();
    const int before = count();
    insertItem(index, text, QVariant::fromValue(CItemInfo(text, colour, 0)));
    // insertItem() returns nothing, so success is read from the count; a box at its maximum count
    // may not grow, which gives -1.
    return count() > before ? index : -1;
}

bool CColorComboBox::GetItemInfo(int index, CItemInfo& info) const {
    if (index < 0 || index >= count())
        return false;
    const QVariant data = itemData(index);
    // Without the type test, value() would return a default record for foreign data, and the
    // caller could not tell it from a real one. On failure the caller's record is left untouched.
    if (data.metaType() != QMetaType::fromType<CItemInfo>())
        return false;
    info = data.value<CItemInfo>();
    return true;
}

COLORREF CColorComboBox::GetItemColor(int index) const {
    CItemInfo info;
    return GetItemInfo(index, info) ? info.GetColor() : CLR_NONE;
}

void CColorComboBox::DrawItem(QPainter* painter, const QRect& rect, int index, bool selected) const {
    CItemInfo info;
    // Nothing is painted without a record. With no current item the index is -1, so the closed box
    // keeps an empty field.
    if (!GetItemInfo(index, info))
        return;
    painter->save();
    const QPalette pal = palette();
    QColor text;
    if (selected) {
        painter->fillRect(rect, pal.color(QPalette::Highlight));
        text = pal.color(QPalette::HighlightedText);
    } else {
        painter->fillRect(rect, info.GetColor() == CLR_NONE ? pal.color(QPalette::Base) : ColorFromRef(info.GetColor()));
        text = pal.color(QPalette::Text);
    }
    painter->setPen(text);
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, info.GetString());
    painter->restore();
}

// The closed box shows the current item as the list draws it.
void CColorComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is to draw just the frame and arrow; DrawItem() supplies the name.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Passed as not selected, so the closed box keeps the item's own colour even with the focus.
    DrawItem(&painter, field, currentIndex(), false);
}
