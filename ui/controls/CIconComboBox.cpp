/*
 * A combo box whose items carry an image index beside their text and data word. The index refers
 * to a strip of 16 x 16 pictures shared by the whole box, and is looked up only when an item is
 * drawn, so strip and items can be set in either order. DrawItem paints the closed field from
 * paintEvent. Calls with an invalid index are answered with an error value or ignored.
 */
#include "controls/CIconComboBox.h"
#include "controls/COwnerDrawItemDelegate.h"
#include "controls/ImageStrip.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// The image index has its own item role, so changing the image leaves the data word alone.
constexpr int kImageRole = Qt::UserRole + 30;

} // namespace

CIconComboBox::CIconComboBox(QWidget* parent) : CExtComboBox(parent) {
    setItemDelegate(new COwnerDrawItemDelegate<CIconComboBox>(this));
}

CIconComboBox::~CIconComboBox() = default;

void CIconComboBox::SetImageListResource(UINT bitmapId) {
    m_bitmapId = bitmapId;
    // An id that is negative as an int, such as 0xFFFFFFFF, empties the strip; items are then
    // drawn as text only.
    m_images = static_cast<int>(bitmapId) < 0 ? QList<QPixmap>() : LoadImageStrip(bitmapId, 16, 16);
    update();
}

int CIconComboBox::AddString(const QString& text, int image) {
    return InsertString(-1, text, image);
}

int CIconComboBox::InsertString(int index, const QString& text, int image) {
    const int at = CExtComboBox::InsertString(index, text);
    if (at < 0)
        return -1;
    setItemData(at, image, kImageRole);
    CExtComboBox::SetItemData(at, 0);
    return at;
}

int CIconComboBox::DeleteString(int index) {
    return validIndex(index) ? CExtComboBox::DeleteString(index) : -1;
}

int CIconComboBox::GetLBText(int index, QString& text) const {
    if (!validIndex(index)) {
        text.clear();
        return -1;
    }
    return CExtComboBox::GetLBText(index, text);
}

void CIconComboBox::SetItemImage(int index, int image) {
    if (validIndex(index))
        setItemData(index, image, kImageRole);
}

int CIconComboBox::GetItemImage(int index) const {
    if (!validIndex(index))
        return -1;
    const QVariant image = itemData(index, kImageRole);
    // An item without a stored image gives -1, which DrawItem skips.
    return image.isValid() ? image.toInt() : -1;
}

int CIconComboBox::SetItemData(int index, DWORD data) {
    return validIndex(index) ? CExtComboBox::SetItemData(index, data) : -1;
}

DWORD CIconComboBox::GetItemData(int index) const {
    // An invalid index gives 0, the same as an item whose data word was never set.
    return validIndex(index) ? CExtComboBox::GetItemData(index) : 0;
}

void CIconComboBox::DrawItem(QPainter* painter, const QRect& rect, int index, bool selected) const {
    // Also covers an empty selection, where paintEvent passes -1 and only the frame is drawn.
    if (!validIndex(index))
        return;
    const QPalette pal = palette();
    painter->save();
    painter->fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect r = rect.adjusted(2, 0, 0, 0);
    const int image = GetItemImage(index);
    if (image >= 0 && image < m_images.size()) {
        const QPixmap picture = selected ? BlendImage50(m_images.at(image), pal.color(QPalette::Highlight)) : m_images.at(image);
        painter->drawPixmap(r.left(), r.top() + 1, picture);
        // The text moves only when a picture was drawn: with rect.left() at 0 the picture starts
        // at 2 and the text at 20, a gap of 2 after its 16 pixels.
        r.setLeft(r.left() + 18);
    }
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    painter->restore();
}

void CIconComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = PaintOwnerDrawnComboFrame(painter, this, option);
    DrawItem(&painter, field, currentIndex(), false);
}
