#pragma once
// A small window with a tree of commands: each leaf carries an action string, which a click
// on the leaf executes through the application administrator. Items are inserted by a path
// of levels joined by "/", the folders on the way made or reused. The control panel puts
// one bar for each group of commands into its navigator. The tree sits in a thin frame and
// takes the bar's focus.
//
//     auto* bar = new CDorvoTreeControlBar(page);
//     bar->Create(page);
//     bar->InsertItem("?module=anagrafiche&action=clienti", "Anagrafiche/Clienti", 2, 2);
//     bar->ExpandAllItems();
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QList>
#include <QPixmap>
#include <QWidget>

class CDorvoCommandTree;
class CVaziVovaroThinFrame;
class QFont;
class QTreeWidgetItem;

class CDorvoTreeControlBar : public QWidget, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoTreeControlBar)
public:
    static constexpr UINT IDD = 6635;
    static constexpr UINT IDC_TREE = 6771;
    static constexpr UINT IDB_IMAGES = 6636;
    // The images of the folders the bar makes.
    static constexpr int kFolderImage = 1;
    static constexpr int kFolderSelectedImage = 0;

    explicit CDorvoTreeControlBar(QWidget* parent);
    ~CDorvoTreeControlBar() override;

    // Makes the bar a child window of the parent with its tree in the thin frame; FALSE
    // without a parent.
    BOOL Create(QWidget* parent);

    // A new leaf for the path, carrying the action string. The components of the path are
    // the texts between "/" (empty ones skipped); all but the last are folders, reused when
    // a child of the same text (exactly) exists under the current parent and made otherwise.
    // The first folder, or the leaf when there is no folder, goes after insertAfter (null:
    // last) under the parent (null: the root); later ones go last. A path with no component
    // gives a leaf with an empty text under the parent.
    QTreeWidgetItem* InsertItem(const QString& action, const QString& path, int image, int selectedImage,
                                QTreeWidgetItem* parent = nullptr, QTreeWidgetItem* insertAfter = nullptr);
    // Expands the first root item and everything below it; further root items stay as they are.
    void ExpandAllItems();
    // The font of the bar and its tree; null: the default font.
    void SetFont(const QFont* font, BOOL redraw = TRUE);

    CDorvoCommandTree* GetTreeCtrl() const { return m_tree; }
    CVaziVovaroThinFrame* GetFrame() const { return m_frame; }
    // The action string of a leaf; empty for a folder.
    static QString GetItemAction(const QTreeWidgetItem* item);
    static bool HasAction(const QTreeWidgetItem* item);

protected:
    void ExpandAllItems(QTreeWidgetItem* item);
    // Drops the action strings of every item (the tree's folders and leaves stay); the bar
    // does it when it goes.
    void DestroyTreeItems();
    void DestroyTreeItems(QTreeWidgetItem* item);
    // A command on an item: a leaf executes its action.
    void OnItemCommand(QTreeWidgetItem* item);

private:
    CDorvoCommandTree* m_tree;
    CVaziVovaroThinFrame* m_frame = nullptr;
};
