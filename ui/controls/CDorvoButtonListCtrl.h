#pragma once
// A grid of push buttons on the item array: every item is a button with a caption, an
// optional 32 x 32 image from a bitmap strip, an optional face colour of its own and a data
// word. The control draws its buttons itself (flat, raised or rounded); clicks, double
// clicks, tooltips and deletions reach the owner as the item array sends them.
//
// The button records live in the array's data words, so the control needs the item-data
// style (which PreSubclassWindow gives it); without it every item reads as out of range.
// None of the item setters redraws: the owner redraws after changing buttons.
#include "controls/CArrayCtrl.h"
#include <QList>
#include <QPixmap>
#include <QPoint>

class CDorvoButtonListCtrl : public CArrayCtrl {
    Q_OBJECT

public:
    enum TextHAlign { HAlignLeft = 0, HAlignCenter = 1, HAlignRight = 2 };
    enum TextVAlign { VAlignTop = 0, VAlignCenter = 1, VAlignBottom = 2 };

    // One button.
    class CItemInfo {
    public:
        virtual ~CItemInfo() = default;
        int m_image = -1;             // in the image list; -1 none
        COLORREF m_bkColor = CLR_NONE; // its own face colour; CLR_NONE: the control's
        QString m_text;
        DWORD m_data = 0; // free for the owner
    };

    explicit CDorvoButtonListCtrl(QWidget* parent = nullptr);
    ~CDorvoButtonListCtrl() override;

    // A button (data 0) at the array's position (-2 or the count appends, -1 inserts at the
    // front, an index inserts after that item). Returns the position argument.
    int AddItem(int position, const QString& text, int image = -1, COLORREF background = CLR_NONE);
    // 1, or 0 for an index out of range.
    int RemoveItem(int index);
    void RemoveAllItems();

    // Out of range: an empty text, image -1, CLR_NONE, data 0; the setters ignore it.
    QString GetItemText(int index) const;
    int GetItemImage(int index) const;
    COLORREF GetItemBkColor(int index) const;
    DWORD GetItemData(int index) const;
    void SetItemText(int index, const QString& text);
    void SetItemImage(int index, int image);
    void SetItemBkColor(int index, COLORREF colour);
    void SetItemData(int index, DWORD data);

    // The button images from the bitmap resource (-1: none); the images are always 32 x 32,
    // and the stored size becomes theirs.
    void SetImageList(UINT bitmapId, int width, int height);
    void InitializeImageList();
    const QList<QPixmap>& GetImageList() const { return m_images; }
    QSize GetImageSize() const { return QSize(m_imageWidth, m_imageHeight); }

    void SetButtonTextColor(COLORREF c) { m_textColor = c; }
    COLORREF GetButtonTextColor() const { return m_textColor; }
    void SetButtonBackgroundColor(COLORREF c) { m_backgroundColor = c; }
    COLORREF GetButtonBackgroundColor() const { return m_backgroundColor; }
    // Kept for the owner.
    void SetButtonSelectedBackgroundColor(COLORREF c) { m_selectedBackgroundColor = c; }
    COLORREF GetButtonSelectedBackgroundColor() const { return m_selectedBackgroundColor; }
    void SetButtonBorderColor(COLORREF c) { m_borderColor = c; }
    COLORREF GetButtonBorderColor() const { return m_borderColor; }
    // With rounded on, a corner given sets the corner ellipse's width and height.
    void SetButtonRounded(int rounded, const QPoint* corner = nullptr);
    int GetButtonRounded() const { return m_rounded; }
    void SetButtonFlat(int flat) { m_flat = flat; }
    int GetButtonFlat() const { return m_flat; }
    void SetButtonUnderlineText(int underline) { m_underline = underline; }
    int GetButtonUnderlineText() const { return m_underline; }
    // The selected button drawn pushed in.
    void SetShowSelected(int show) { m_showSelected = show; }
    void SetTextHAlign(TextHAlign align) { m_hAlign = align; }
    void SetTextVAlign(TextVAlign align) { m_vAlign = align; }

    // A control placed by a dialog's layout: the array's set-up, then the image list.
    void PreSubclassWindow();

protected:
    bool OnReflectNotify(NMARRAYCTRL* notice, int* result) override;
    // Draws one button into the item surface.
    void DrawButton(QPainter* painter, int index, int width, int height);

private:
    CItemInfo* Item(int index) const;
    // The image as buttons show it, blended with the highlight colour: made once per image
    // and colour, not at every paint.
    const QPixmap& BlendedImage(int image, const QColor& highlight);

    UINT m_bitmapId = static_cast<UINT>(-1);
    int m_imageWidth = 32;
    int m_imageHeight = 32;
    QList<QPixmap> m_images;
    QList<QPixmap> m_blended; // by image; a null pixmap: not made yet
    QRgb m_blendedWith = 0;
    COLORREF m_textColor;
    COLORREF m_backgroundColor;
    COLORREF m_selectedBackgroundColor;
    COLORREF m_borderColor;
    int m_rounded = 1;
    QPoint m_corner{13, 13};
    int m_flat = 1;
    int m_underline = 0;
    int m_showSelected = 0;
    TextHAlign m_hAlign = HAlignLeft;
    TextVAlign m_vAlign = VAlignCenter;
};
