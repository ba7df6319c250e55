#pragma once
// A combo box whose items carry a text, a 16-pixel image from a bitmap strip and a data
// word; every item is added through AddString or InsertString.
#include "controls/CExtComboBox.h"
#include <QList>
#include <QPixmap>

class CIconComboBox : public CExtComboBox {
    Q_OBJECT

public:
    static constexpr int ItemHeight = 18;

    explicit CIconComboBox(QWidget* parent = nullptr);
    ~CIconComboBox() override;

    // The bitmap strip of the images (16 pixels wide, the mask colour transparent).
    void SetImageListResource(UINT bitmapId);
    const QList<QPixmap>& GetImageList() const { return m_images; }

    // The index, or -1 (nothing added).
    int AddString(const QString& text, int image);
    int InsertString(int index, const QString& text, int image);
    // -1 for an index outside the items; otherwise the number of items left.
    int DeleteString(int index) override;
    // The item's text and its length; out of range an empty text and -1.
    int GetLBText(int index, QString& text) const override;
    // An index outside the items is ignored.
    void SetItemImage(int index, int image);
    int GetItemImage(int index) const;
    int SetItemData(int index, DWORD data) override;
    // 0 for an index outside the items.
    DWORD GetItemData(int index) const override;

    // Draws an item: highlight colours when selected; the image 2 pixels from the left (blended
    // with the highlight colour when selected), the text after it, or 2 pixels from the left.
    void DrawItem(QPainter* painter, const QRect& rect, int index, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_images;
    UINT m_bitmapId = static_cast<UINT>(-1);
};
