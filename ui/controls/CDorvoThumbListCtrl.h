#pragma once
// An icon view whose items name picture files in a folder: each item shows its picture,
// fitted into the item's icon area, with the caption below. A picture is decoded scaled to
// its area once per size and kept; a missing or unreadable picture shows a red "?".
#include "platform/WinTypes.h"
#include <QListWidget>
#include <QRect>
#include <QSize>
#include <QString>

class CDorvoThumbListCtrl : public QListWidget {
    Q_OBJECT

public:
    explicit CDorvoThumbListCtrl(QWidget* parent = nullptr);
    ~CDorvoThumbListCtrl() override;

    // Icon view, automatic arrangement, activation on one click, selection following the mouse.
    virtual void Initialize();

    // The folder of the pictures; a separator is added when missing (empty stays empty).
    void SetImageDirectory(const QString& folder);
    const QString& GetImageDirectory() const { return m_imageDirectory; }
    // An item whose picture is the folder joined with `fileName`. The new index (an index
    // past the end appends), -1 for a negative one.
    int InsertItem(int index, const QString& caption, const QString& fileName);
    // TRUE when the item was there.
    BOOL DeleteItem(int index);
    // Always TRUE.
    BOOL DeleteAllItems();
    // The item's full path; empty when there is no such item.
    QString GetItemImageFilename(int index) const;
    // The thumbnail size (320 x 240 in place of a width or height not above 0); the items
    // are arranged again.
    void SetThumbnailSize(int width, int height);

    // Where a picture of `picture` size is drawn in `area`: its own size when it is not
    // larger in either direction, else fitted keeping its proportions (the dependent side
    // rounded half up, then shrunk pixel by pixel while it still exceeds the area). Centred
    // in the area (offsets rounded half up), or at its top-left corner.
    static QRect FitImage(const QSize& picture, const QRect& area, bool centred);
    // The folder as the lists keep it: with a separator at its end, unless empty.
    static QString ImageFolder(const QString& folder);
    // The picture of the file decoded at the size FitImage gives it in an area of `area`
    // (its own size when it fits); null when the file is missing or unreadable.
    static QImage ReadFitted(const QString& path, const QSize& area);
    // How many pictures were decoded so far (each once per size).
    int GetDecodeCount() const;

private:
    class CThumbDelegate;
    QString m_imageDirectory;
    bool m_initialized = false;
};
