#pragma once
// A list that shows every image of a bitmap strip as an item named "Icona %d" (1 upwards),
// so that the user can pick one; the chosen image is handed out as an icon.
#include "platform/WinTypes.h"
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QPixmap>

class CIconsListCtrl : public QListWidget {
    Q_OBJECT

public:
    explicit CIconsListCtrl(QWidget* parent = nullptr);
    ~CIconsListCtrl() override;

    // The bitmap resources of the 16 x 16 and the 32 x 32 images.
    void SetIdSmallImageList(UINT bitmapId) { m_idSmall = bitmapId; }
    void SetIdLargeImageList(UINT bitmapId) { m_idLarge = bitmapId; }
    // Builds the image lists and, from the large one, one item per image.
    void Init();
    // A new icon from image `index` of the small list (`small` non-zero) or the large one;
    // a null icon when there is no such image.
    QIcon GetExtractedIcon(int index, int small) const;

private:
    UINT m_idSmall = static_cast<UINT>(-1);
    UINT m_idLarge = static_cast<UINT>(-1);
    QList<QPixmap> m_small;
    QList<QPixmap> m_large;
};
