#pragma once
// The tree control of the framework's command windows (the command trees of the control
// panel and the tree bars of its navigator). Its items show images of the tree's image
// lists by index, as the system's trees do: an image, another image while the item is
// selected, and a state image in front of them (reserved for every item once the tree has
// state images). A click on an item's icon, label or state icon is a command (itemCommand),
// and so is Enter on the chosen item;
// a click beside the label, on the expand button or on no item is none, and the second click
// of a double click does not count again, nor does it reach a window the first one opened.
#include "platform/WinTypes.h"
#include <QList>
#include <QPixmap>
#include <QTreeWidget>

class QColor;

class CDorvoCommandTree : public QTreeWidget {
    Q_OBJECT
public:
    // The data roles of column 0 that hold the image indexes (-1: none).
    enum ERole { ImageRole = Qt::UserRole + 100, SelectedImageRole, StateImageRole };

    explicit CDorvoCommandTree(QWidget* parent = nullptr);
    ~CDorvoCommandTree() override;

    // The bitmap resource `bitmapId` cut into images `width` pixels wide, the mask colour made
    // transparent; empty when there is no such bitmap.
    static QList<QPixmap> LoadImageStrip(UINT bitmapId, int width, const QColor& mask);

    void SetImageList(const QList<QPixmap>& images);
    void SetStateImageList(const QList<QPixmap>& images);
    const QList<QPixmap>& GetImageList() const { return m_images; }
    const QList<QPixmap>& GetStateImageList() const { return m_stateImages; }

    // A new item under the parent (null: the root) at the index among its children (-1: last).
    QTreeWidgetItem* InsertItem(const QString& text, int image, int selectedImage, QTreeWidgetItem* parent,
                                int index = -1);
    void SetItemImage(QTreeWidgetItem* item, int image, int selectedImage);
    // State image 0 is none.
    void SetItemState(QTreeWidgetItem* item, int stateImage);
    static int GetItemImage(const QTreeWidgetItem* item);
    static int GetItemSelectedImage(const QTreeWidgetItem* item);
    static int GetItemState(const QTreeWidgetItem* item);

    // The item whose icon, label or state icon lies at the point of the viewport; null
    // anywhere else.
    QTreeWidgetItem* HitTestOnItem(const QPoint& pos) const;
    // The item's label and icons, in viewport coordinates; empty for an item not shown.
    QRect ItemHitRect(const QTreeWidgetItem* item) const;

    // The children of the parent (null: the root), in order.
    QList<QTreeWidgetItem*> Children(const QTreeWidgetItem* parent) const;

signals:
    void itemCommand(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Keeps the second click of a double click whose first one ran a command from any other
    // window (one the command opened under the pointer).
    class CSecondClickFilter;
    void UpdateItemIcon(QTreeWidgetItem* item);
    void UpdateAllIcons();
    QPixmap Compose(int state, int image) const;

    QList<QPixmap> m_images;
    QList<QPixmap> m_stateImages;
    bool m_bDoubleClick = false;
    CSecondClickFilter* m_secondClick;
};
