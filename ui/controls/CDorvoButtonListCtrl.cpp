/*
 * Keeps a heap record for a button behind the data word of its array item and paints the buttons
 * from these records. AddItem hands the record to the array; the array's draw and delete notices
 * come back through OnReflectNotify, which paints the button or frees its record. The getters and
 * setters reach the record through Item and fall back to a default or do nothing when there is
 * none. Pictures come from a bitmap strip and are drawn from blended copies made on first use.
 */
#include "controls/CDorvoButtonListCtrl.h"

#include "controls/ColorFunctions.h"
#include "controls/ImageStrip.h"

#include <QPainter>
#include <algorithm>
#include <QPalette>
#include <qdrawutil.h>

namespace {

constexpr int kButtonImageSize = 32; // the button images are always 32 x 32
constexpr int kEdge = 2;       // the system's edge width and height

} // namespace

CDorvoButtonListCtrl::CDorvoButtonListCtrl(QWidget* parent) : CArrayCtrl(parent) {
    const QPalette pal = palette();
    m_textColor = ColorToRef(pal.color(QPalette::ButtonText));
    m_backgroundColor = ColorToRef(pal.color(QPalette::Button));
    m_selectedBackgroundColor = ColorToRef(pal.color(QPalette::Button));
    m_borderColor = ColorToRef(pal.color(QPalette::Dark));
}

// The records are freed here because virtual calls no longer reach this class's OnReflectNotify
// once the base destructor runs.
CDorvoButtonListCtrl::~CDorvoButtonListCtrl() {
    for (int i = 0; i < GetItemCount(); ++i)
        delete Item(i);
}

// The base is named explicitly: this class's own GetItemData returns the owner's word inside the
// record, not the pointer to the record.
CDorvoButtonListCtrl::CItemInfo* CDorvoButtonListCtrl::Item(int index) const {
    return reinterpret_cast<CItemInfo*>(CArrayCtrl::GetItemData(index));
}

// The array holds the record only after a successful insert. The argument comes back in either
// case, so the result tells neither the new index nor a failure.
int CDorvoButtonListCtrl::AddItem(int position, const QString& text, int image, COLORREF background) {
    auto* item = new CItemInfo;
    item->m_text = text;
    item->m_image = image;
    item->m_bkColor = background;
    if (!(GetStyle() & ACS_ITEMDATA) || CArrayCtrl::AddItem(position, reinterpret_cast<LPARAM>(item)) < 0)
        delete item; // no place to keep it, or no item added
    return position;
}

int CDorvoButtonListCtrl::RemoveItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return 0;
    CArrayCtrl::RemoveItem(index); // the record goes with the deletion notice
    return 1;
}

void CDorvoButtonListCtrl::RemoveAllItems() {
    CArrayCtrl::RemoveAllItems();
}

// Every deletion, whichever way it comes, frees the button's record after the owner heard it.
bool CDorvoButtonListCtrl::OnReflectNotify(NMARRAYCTRL* notice, int* result) {
    if (notice->code == ACN_DRAWITEM) {
        if (notice->pDC && Item(notice->iItem))
            DrawButton(notice->pDC, notice->iItem, notice->cxItem, notice->cyItem);
        *result = 0;
        return true;
    }
    if (notice->code == ACN_DELETEITEM) {
        // The owner is told while the record still exists, so it can read the caption and data of
        // the button being deleted.
        CArrayCtrlOwner* owner = GetOwner();
        *result = owner ? owner->OnArrayCtrlNotify(notice) : 0;
        delete Item(notice->iItem);
        // With the word cleared, a later Item call finds null instead of a freed pointer.
        CArrayCtrl::SetItemData(notice->iItem, 0);
        return true;
    }
    return false;
}

QString CDorvoButtonListCtrl::GetItemText(int index) const {
    const CItemInfo* item = Item(index);
    return item ? item->m_text : QString();
}

int CDorvoButtonListCtrl::GetItemImage(int index) const {
    const CItemInfo* item = Item(index);
    return item ? item->m_image : -1;
}

COLORREF CDorvoButtonListCtrl::GetItemBkColor(int index) const {
    const CItemInfo* item = Item(index);
    return item ? item->m_bkColor : CLR_NONE;
}

DWORD CDorvoButtonListCtrl::GetItemData(int index) const {
    const CItemInfo* item = Item(index);
    return item ? item->m_data : 0;
}

void CDorvoButtonListCtrl::SetItemText(int index, const QString& text) {
    if (CItemInfo* item = Item(index))
        item->m_text = text;
}

void CDorvoButtonListCtrl::SetItemImage(int index, int image) {
    if (CItemInfo* item = Item(index))
        item->m_image = image;
}

void CDorvoButtonListCtrl::SetItemBkColor(int index, COLORREF colour) {
    if (CItemInfo* item = Item(index))
        item->m_bkColor = colour;
}

void CDorvoButtonListCtrl::SetItemData(int index, DWORD data) {
    if (CItemInfo* item = Item(index))
        item->m_data = data;
}

// A corner passed with rounding off is ignored, and switching rounding off keeps the last corner.
void CDorvoButtonListCtrl::SetButtonRounded(int rounded, const QPoint* corner) {
    m_rounded = rounded;
    if (rounded && corner)
        m_corner = *corner;
}

void CDorvoButtonListCtrl::SetImageList(UINT bitmapId, int width, int height) {
    m_bitmapId = bitmapId;
    m_imageWidth = width;
    m_imageHeight = height;
    InitializeImageList();
}

void CDorvoButtonListCtrl::InitializeImageList() {
    // The default id is -1, so a control without pictures passes through here unchanged.
    if (static_cast<int>(m_bitmapId) < 0)
        return;
    m_images = LoadImageStrip(m_bitmapId, kButtonImageSize, kButtonImageSize);
    // BlendedImage compares just the image count and the colour, so without this a new strip of
    // the same length would still show the old pictures.
    m_blended.clear();
    m_imageWidth = kButtonImageSize;
    m_imageHeight = kButtonImageSize;
}

void CDorvoButtonListCtrl::PreSubclassWindow() {
    CArrayCtrl::PreSubclassWindow();
    InitializeImageList();
}

// The image must be a valid index into m_images, which DrawButton checks first. A changed image
// count or highlight colour drops all the copies, so the returned reference is for immediate use.
const QPixmap& CDorvoButtonListCtrl::BlendedImage(int image, const QColor& highlight) {
    if (m_blended.size() != m_images.size() || m_blendedWith != highlight.rgba()) {
        m_blended = QList<QPixmap>(m_images.size());
        m_blendedWith = highlight.rgba();
    }
    QPixmap& blended = m_blended[image];
    if (blended.isNull())
        blended = BlendImage50(m_images.at(image), highlight);
    return blended;
}

void CDorvoButtonListCtrl::DrawButton(QPainter* painter, int index, int width, int height) {
    const CItemInfo* item = Item(index);
    if (!item)
        return;
    QRect r = QRect(0, 0, width, height).adjusted(2, 2, -2, -2);
    const QPalette pal = palette();

    // The frame.
    const bool rounded = m_rounded != 0;
    const bool flat = m_flat != 0;
    // The pushed-in look wins over flat but is not drawn with rounding on. A rounded flat button
    // gets no frame here, since its outline is drawn together with the face.
    if (m_showSelected && index == GetSelectedItem() && !rounded)
        qDrawWinButton(painter, r, pal, true);
    else if (!flat)
        qDrawWinButton(painter, r, pal, false);
    else if (!rounded)
        qDrawPlainRect(painter, r, pal.color(QPalette::Dark), 1);
    r.adjust(kEdge, kEdge, -kEdge, -kEdge);

    // The face.
    const QColor face = ColorFromRef(item->m_bkColor != CLR_NONE ? item->m_bkColor : m_backgroundColor);
    if (rounded && flat) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(ColorFromRef(m_borderColor), 1));
        painter->setBrush(face);
        // The rectangle is one pixel smaller because the pen reaches one pixel past the right and
        // bottom edges. The corner is a full ellipse size, so 13 becomes a radius of 6.5.
        painter->drawRoundedRect(r.adjusted(0, 0, -1, -1), m_corner.x() / 2.0, m_corner.y() / 2.0);
        painter->restore();
    } else {
        painter->fillRect(r, face);
    }

    // The image, blended with the highlight colour, then the caption beside it.
    QRect text = r;
    if (item->m_image >= 0 && item->m_image < m_images.size()) {
        const int w = std::max(0, std::min(m_imageWidth, r.width() - 4));
        const int h = std::max(0, std::min(m_imageHeight, r.height() - 4));
        int y = r.top() + 2;
        // In a 100 x 60 item the face starts at 4 and is 52 high, so y is 6 + (52 - 36) / 2 = 14.
        // At an item height of 40 the face is 32 high, y stays 6 and the picture is cropped to 28
        // rows.
        if (r.height() > m_imageHeight + 4)
            y += (r.height() - (m_imageHeight + 4)) / 2;
        painter->drawPixmap(QPoint(r.left() + 2, y), BlendedImage(item->m_image, pal.color(QPalette::Highlight)),
                            QRect(0, 0, w, h));
        text.setLeft(text.left() + m_imageWidth + 4);
    }

    QFont font = GetFont();
    font.setUnderline(m_underline != 0);
    painter->save();
    painter->setFont(font);
    painter->setPen(ColorFromRef(m_textColor));
    // Keeps a long caption off the picture and the frame.
    painter->setClipRect(text);
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const Qt::Alignment align = horizontal[std::clamp(static_cast<int>(m_hAlign), 0, 2)] |
                                vertical[std::clamp(static_cast<int>(m_vAlign), 0, 2)];
    painter->drawText(text, align | Qt::TextSingleLine, item->m_text);
    painter->restore();
}
