#pragma once
// A tree of the folders of the machine and, when asked, of the files with chosen extensions.
// Without a root folder its top items are the drives of this system: the root "/" and the
// user's home folder. A folder is read only when it is opened: until then a folder with
// content carries one empty placeholder child, so that it shows its expand button; closing
// it drops what was read, so that it is read again at the next opening.
//
// Items show names; GetFullPath joins them with "/". Hidden entries (names starting with a
// dot) and special files (devices, sockets, broken links) are not shown.
#include "platform/WinTypes.h"
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QFileIconProvider;

class CDirTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CDirTreeCtrl(QWidget* parent = nullptr);
    ~CDirTreeCtrl() override;

    // Clears the tree and shows the root folder (its only top item, already read) or, with
    // an empty root, the drives.
    BOOL DisplayTree(const QString& root, BOOL showFiles);
    // The accepted extensions, dot included, separated by ";" (".jpg;.bmp"), compared without
    // case; empty: every file.
    void SetFileExt(const QString& extensions);
    // Opens the tree along the path (reading each folder afresh) and selects the deepest
    // item found: the path's item, or its deepest ancestor the tree shows.
    BOOL SetSelPath(const QString& path);
    // The path of an item: its name and those of its ancestors joined with "/", without a
    // trailing "/" (but "/" for the root itself).
    QString GetFullPath(const QTreeWidgetItem* item) const;
    // The text of the last failure, in English.
    QString GetErrorString() const { return m_strError; }

    // Whether a file name has one of the accepted extensions (any name when none is set).
    bool IsAcceptedFile(const QString& fileName) const;

private:
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, const QString& path, bool folder);
    void ReadFolder(QTreeWidgetItem* item);
    bool HasContent(const QString& path) const;
    void ResetItem(QTreeWidgetItem* item);
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);

    QStringList m_extensions;
    bool m_bShowFiles = false;
    QString m_strRoot;
    QString m_strError;
    QFileIconProvider* m_icons;
};
