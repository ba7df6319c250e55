#pragma once
// A drop-down list combo box whose drop-down part is a tree of folders. Items are added as
// backslash-separated paths ("Clienti\Italia"); every component becomes a node with its
// name, full path, images and data word. The combo operations are answered with tree
// items in place of indexes (HTREEITEM handles: 0 is no item, CB_ERR -1 the error), so
// that code written for combo boxes works on it. Its notices (CBN_*) are posted: they
// reach the box's own handling and then comboNotify once control returns to the event
// loop, in the order they were posted.
#include "controls/CExtComboBox.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <unordered_map>

class CExtComboBoxTree : public CExtComboBox {
    Q_OBJECT

public:
    // A node of the tree; valid while the node exists, never reused.
    using HTREEITEM = int;

    // The drop-down tree: a pop-up window owned by the combo box, holding the box's
    // current item and the records of its nodes.
    class CTreeCtrlFolder : public QTreeWidget {
    public:
        // The record of a node.
        class CFolder {
        public:
            CFolder() = default;
            CFolder(int image, int openImage, const QString& name, const QString& path, DWORD data);
            virtual ~CFolder();

            int m_image = 0;     // shown while the node is collapsed
            int m_openImage = 1; // shown while it is expanded
            QString m_name;
            QString m_path; // the full path, components joined by "\"
            DWORD m_data = 0;
        };

        explicit CTreeCtrlFolder(CExtComboBoxTree& combo);
        ~CTreeCtrlFolder() override;

        // A node at the end of `parent`'s children (0: at the top level), owning the record.
        HTREEITEM InsertItem(std::unique_ptr<CFolder> folder, const QString& text, int image,
                             int selectedImage, HTREEITEM parent);
        BOOL DeleteItem(HTREEITEM item);
        BOOL DeleteAllItems();
        int GetCount() const { return static_cast<int>(m_nodes.size()); }
        // Null for an item that does not exist or has no record.
        CFolder* GetFolder(HTREEITEM item) const;
        QString GetItemText(HTREEITEM item) const;
        bool IsItem(HTREEITEM item) const { return m_nodes.count(item) != 0; }
        // 0 when none.
        HTREEITEM GetRootItem() const;
        HTREEITEM GetChildItem(HTREEITEM item) const;
        HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
        HTREEITEM GetParentItem(HTREEITEM item) const;
        HTREEITEM GetSelectedItem() const;
        BOOL SelectItem(HTREEITEM item);

        // The combo box's selection.
        HTREEITEM GetCurrentItem() const { return m_currentItem; }
        void SetCurrentItem(HTREEITEM item) { m_currentItem = item; }

        // The images of the nodes, squares of the image size cut from the picture strip
        // (0 when it cannot be loaded: no images).
        void LoadImages(UINT bitmapId);
        int GetImageSize() const { return m_imageSize; }
        QPixmap GetImage(int index) const;

        // Hides the pop-up without a notice.
        void Close();

        QTreeWidgetItem* ItemOf(HTREEITEM item) const;
        HTREEITEM HandleOf(const QTreeWidgetItem* item) const;

    protected:
        bool event(QEvent* event) override;
        void mouseMoveEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;
        void keyPressEvent(QKeyEvent* event) override;
        void focusOutEvent(QFocusEvent* event) override;

    private:
        class Node;
        friend class Node;
        void forget(HTREEITEM item) { m_nodes.erase(item); }
        void showOpenImage(QTreeWidgetItem* item, bool open);
        void endWith(int code);

        HTREEITEM m_currentItem = 0;
        QList<QPixmap> m_images;
        CExtComboBoxTree* m_combo;
        int m_imageSize = 16;
        HTREEITEM m_nextHandle = 1;
        std::unordered_map<HTREEITEM, Node*> m_nodes;
        QPoint m_lastMousePos;
        bool m_closing = false;
    };
    using CFolder = CTreeCtrlFolder::CFolder;

    explicit CExtComboBoxTree(QWidget* parent = nullptr);
    ~CExtComboBoxTree() override;

    // CB_ERR for an empty text; otherwise AddPath: the deepest node.
    int AddString(const QString& text) override;
    // The node of the path, its missing components created; 0 when the path has none.
    HTREEITEM AddPath(const QString& path);
    // A node for a record made by the caller, at the end of `parent`'s children; 0 for
    // no record.
    HTREEITEM AddFolder(std::unique_ptr<CFolder> folder, HTREEITEM parent = 0);

    int GetCurSel() const override;
    // Makes the item current and selects it in the tree; CB_ERR when it is no item.
    int SetCurSel(int item) override;
    // The first node, depth first, whose name begins with the text (`startAfter` is not
    // used) made current, selected and shown; 0 when none.
    int SelectString(int startAfter, const QString& text) override;
    HTREEITEM SelectItemData(DWORD data);
    // The first node, depth first, whose name begins with (equals) the text; CB_ERR when none.
    int FindString(int startAfter, const QString& text) const override;
    int FindString(const QString& text) const { return FindString(-1, text); }
    int FindStringExact(int startAfter, const QString& text) const override;
    int FindStringExact(const QString& text) const { return FindStringExact(-1, text); }
    // The first node with the data word in the subtree of `start` (0: the whole tree); CB_ERR.
    HTREEITEM FindItemData(HTREEITEM start, DWORD data) const;

    int GetLBText(int item, QString& text) const override;
    int GetLBTextLen(int item) const override;
    // The record's data word; CB_ERR (0xFFFFFFFF) for a node without one.
    DWORD GetItemData(int item) const override;
    int SetItemData(int item, DWORD data) override;
    void* GetItemDataPtr(int item) const override;
    int SetItemDataPtr(int item, void* data) override;
    // The number of nodes left.
    int DeleteString(int item) override;
    void ResetContent() override;
    int GetCount() const override;
    // The full path of the current item; empty when none.
    QString GetSelectedPath() const;

    CTreeCtrlFolder& GetTreeCtrl() { return *m_tree; }
    // The picture strip of the node images (before the images are needed).
    void SetIDBitmapResource(UINT id);

    // Show: posts CBN_DROPDOWN, then shows the tree; hide: posts CBN_CLOSEUP and hides
    // the tree when it is shown.
    BOOL GetDroppedState() const override;
    void ShowDropDown(BOOL show = TRUE) override;
    void showPopup() override;
    void hidePopup() override;

    // Posts a notice (the tree's and the box's own).
    void PostNotify(int code);

protected:
    void ShowTree();
    void HideTree();
    void CreateTree();
    // CBN_SELCHANGE takes the focus back unless the tree is shown; CBN_DROPDOWN shows the
    // tree; CBN_CLOSEUP hides a shown tree and takes the focus.
    void OnReflectedNotify(int code) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // The depth-first walk: a node, then its children, then its following siblings.
    HTREEITEM findNode(HTREEITEM from, const std::function<bool(HTREEITEM)>& hit) const;
    HTREEITEM makeCurrent(HTREEITEM item);

    CTreeCtrlFolder* m_tree = nullptr;
    UINT m_bitmapId = 0xFFFFFFFF;
};
