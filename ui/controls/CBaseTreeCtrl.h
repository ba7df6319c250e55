#pragma once
// The base of the database trees. Every item carries a record (CItemInfo: id, type, loaded
// and last-level flags, data word) that maps it to a row. The tree reads only what is
// opened: Init inserts the root item(s); an item's children are read by the derived tree's
// LoadItem when the item is first selected or expanded; LoadAll is the one full walk.
// The base offers insertion with duplicate checks, sorted insertion, moves of subtrees,
// a search over the records, and printing of the tree as it is expanded on screen.
//
// Printing (what a view printing the tree does): CreateDibArrays once when the job begins;
// for each page MakePaging and DrawTreeCtrl with the page set in the print information, the
// painter scaled from screen pixels to the page; DeleteDibArrays when the job ends.
#include "controls/ListViewTypes.h"
#include "controls/TreeViewTypes.h"
#include "platform/CObject.h"
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTreeWidget>
#include <memory>
#include <vector>

class CDatabase;
class CPrintInfo;
class QPainter;

class CBaseTreeCtrl : public QTreeWidget, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CBaseTreeCtrl)

public:
    // The record of an item.
    class CItemInfo {
    public:
        CItemInfo() = default;
        CItemInfo(DWORD id, BYTE type, BOOL loaded, BOOL lastLevel) : m_id(id), m_type(type), m_loaded(loaded), m_lastLevel(lastLevel) {}
        virtual ~CItemInfo() = default;
        CItemInfo(const CItemInfo&) = default;
        CItemInfo& operator=(const CItemInfo&) = default;

        DWORD GetId() const { return m_id; }
        void SetId(DWORD id) { m_id = id; }
        BYTE GetType() const { return m_type; }
        void SetType(BYTE type) { m_type = type; }
        BOOL GetLoadStatus() const { return m_loaded; }
        BOOL IsLoaded() const { return m_loaded; }
        void SetLoadStatus(BOOL loaded) { m_loaded = loaded; }
        BOOL IsLastLevel() const { return m_lastLevel; }
        void SetLastLevel(BOOL lastLevel) { m_lastLevel = lastLevel; }
        DWORD GetData() const { return m_data; }
        void SetData(DWORD data) { m_data = data; }

    private:
        DWORD m_id = 0;
        BYTE m_type = 0;
        BOOL m_loaded = FALSE;
        BOOL m_lastLevel = FALSE;
        DWORD m_data = 0xFFFFFFFF;
    };

    // What FindItem compares.
    class CFindItem {
    public:
        static constexpr DWORD CompareId = 0x100;
        static constexpr DWORD CompareType = 0x200;
        static constexpr DWORD CompareLabel = 0x400; // case-sensitive, whole text

        CFindItem() = default;
        CFindItem(DWORD flags, DWORD id, BYTE type, const QString& label)
            : m_flags(flags), m_id(id), m_type(type), m_label(label) {}
        virtual ~CFindItem() = default;
        CFindItem(const CFindItem&) = default;
        CFindItem& operator=(const CFindItem&) = default;

        DWORD GetFlags() const { return m_flags; }
        void SetFlags(DWORD flags) { m_flags = flags; }
        DWORD GetId() const { return m_id; }
        void SetId(DWORD id) { m_id = id; }
        BYTE GetType() const { return m_type; }
        void SetType(BYTE type) { m_type = type; }
        const QString& GetLabel() const { return m_label; }
        void SetLabel(const QString& label) { m_label = label; }

    private:
        DWORD m_flags = 0;
        DWORD m_id = 0;
        BYTE m_type = 0;
        QString m_label;
    };

    // Insert flags, low byte: insert without looking; look in the whole tree (under the
    // first root item) first; look under the parent first. The high byte holds the
    // CFindItem comparison bits (0: all three).
    static constexpr UINT InsertDirect = 1;
    static constexpr UINT InsertFindInTree = 2;
    static constexpr UINT InsertFindInParent = 4;

    static constexpr COLORREF BackgroundColour = 0xFBF2EE;

    explicit CBaseTreeCtrl(QWidget* parent = nullptr);
    ~CBaseTreeCtrl() override;

    // --- What a derived tree supplies -------------------------------------------------------
    virtual int GetItemSelectdImage(BYTE type) = 0;
    virtual int GetItemUnSelectdImage(BYTE type) = 0;
    virtual void InsertRootItem() = 0;
    // Reads the item's children and sets its load status.
    virtual void LoadItem(HTREEITEM item) = 0;

    // --- Insertion, moves, deletion ----------------------------------------------------------
    // A copy of `item` of tree `source` (text, record, data word and state image) under
    // `parent` after `after`; the new item (or the one found, see the flags).
    virtual HTREEITEM InsertItem(CBaseTreeCtrl* source, HTREEITEM item, HTREEITEM parent, HTREEITEM after, UINT flags);
    // With a duplicate check by the flags: the item found (IsFoundItem() TRUE), else the new one.
    virtual HTREEITEM InsertItem(const QString& label, DWORD id, BYTE type, BOOL loaded, BOOL lastLevel,
                                 HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, UINT flags = InsertDirect);
    // One item of AppendItems.
    struct CNewItem {
        QString label;
        DWORD id = 0;
        BYTE type = 0;
        BOOL loaded = FALSE;
        BOOL lastLevel = FALSE;
    };
    // The items as the parent's last children, in one insertion and without a duplicate check:
    // what the load of a level of many rows uses.
    virtual void AppendItems(HTREEITEM parent, const std::vector<CNewItem>& items);
    // Among the parent's children before the first whose label is greater (case-sensitive).
    virtual HTREEITEM InsertSortedItem(const QString& label, DWORD id, BYTE type, BOOL loaded, BOOL lastLevel,
                                       HTREEITEM parent = TVI_ROOT, UINT flags = InsertDirect);
    // The item with its subtree under `parent` after `after`. Nothing happens when the copy
    // fails, or when `parent` is the item itself or one of its descendants.
    virtual void MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    // Before its previous sibling; nothing for a root item or a first child.
    virtual void MoveItemUp(HTREEITEM item);
    // After its next sibling; nothing for a root item or a last child.
    virtual void MoveItemDown(HTREEITEM item);
    // The item with its subtree and their records.
    virtual void DeleteItem(HTREEITEM item);
    // Every root item with its subtree.
    virtual void DeleteAllItems();

    // --- Records ------------------------------------------------------------------------------
    // Depth-first over the subtree of `start` (its siblings are not searched); null when none.
    virtual HTREEITEM FindItem(HTREEITEM start, const CFindItem& find);
    virtual void ExpandAll(HTREEITEM item);
    virtual void SetItemLoadStatus(HTREEITEM item, BOOL status);
    virtual void SetItemLastLevelStatus(HTREEITEM item, BOOL status);
    virtual void SetLoadOnSelect(BOOL flag) { m_loadOnSelect = flag; }
    virtual void SetItemId(HTREEITEM item, DWORD id);
    virtual void SetItemData(HTREEITEM item, DWORD data);
    virtual void SetItemType(HTREEITEM item, BYTE type);
    // For an item without a record: 0, 0xFFFFFFFF, 0, FALSE, FALSE.
    virtual DWORD GetItemId(HTREEITEM item) const;
    virtual DWORD GetItemData(HTREEITEM item) const;
    virtual BYTE GetItemType(HTREEITEM item) const;
    virtual BOOL GetItemLoadStatus(HTREEITEM item) const;
    virtual BOOL GetItemLastLevelStatus(HTREEITEM item) const;
    // byCursor 0: the selected item; otherwise the item under the mouse cursor.
    virtual HTREEITEM GetSelectedItem(BOOL byCursor = FALSE) const;
    // 0xFFFFFFFF, 255 and -1 when there is no such item.
    virtual DWORD GetSelectedItemId(BOOL byCursor = FALSE) const;
    virtual BYTE GetSelectedItemType(BOOL byCursor = FALSE) const;
    virtual int GetSelectedItemLoadStatus(BOOL byCursor = FALSE) const;
    virtual HTREEITEM GetLastChildItem(HTREEITEM item) const;
    virtual BOOL GetLoadOnSelect() const { return m_loadOnSelect; }
    // Loads the whole subtree: selects each item (which loads its children), down to the
    // items marked last level.
    virtual void LoadAll(HTREEITEM item);
    // Binds the database, builds the image lists, inserts the root item(s). TRUE.
    virtual BOOL Init(CDatabase* database);
    // Selects the item, deletes its children and their records and reads them again.
    virtual void ReloadItem(HTREEITEM item);
    virtual void ReloadSelectedItem();

    BOOL IsFoundItem() const { return m_bFound; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    CDatabase* GetDatabase() const { return m_pDatabase; }
    // The item itself or its nearest ancestor of that type; null when none.
    HTREEITEM GetParentFormType(HTREEITEM item, BYTE type) const;
    // The bitmap strips (16 pixels wide images) of the item images and the state images.
    void SetBitmapIds(UINT normal, UINT state) {
        m_nBitmapId = normal;
        m_nStateBitmapId = state;
    }

    // The state bits (TVIS_OVERLAYMASK, TVIS_STATEIMAGEMASK) of an item.
    void SetItemState(HTREEITEM item, UINT state, UINT mask);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    // The images, after Init.
    const QList<QPixmap>& GetImageList() const { return m_imageList; }
    // The item's images (not selected, selected) by their index in the image list.
    void SetItemImage(HTREEITEM item, int image, int selectedImage);
    // False, and -1 / -1, for no item.
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    const QList<QPixmap>& GetStateImageList() const { return m_stateImageList; }

    // --- Printing -----------------------------------------------------------------------------
    // Splits the visible items into pages of the printable height (printInfo's drawing
    // rectangle in the painter's logical units) and sets the last page.
    void MakePaging(QPainter* dc, CPrintInfo* printInfo);
    // Draws printInfo's current page: lines, buttons, images and labels.
    void DrawTreeCtrl(QPainter* dc, CPrintInfo* printInfo);
    // The pictures of every image and button, prepared once per print job.
    void CreateDibArrays();
    void DeleteDibArrays();
    struct PagingInfos {
        HTREEITEM m_hFirstItem = nullptr;
        int m_nItemCount = 0;
    };
    const std::vector<PagingInfos>& GetPages() const { return m_pages; }
    BOOL IsPrinting() const { return m_bPrinting; }

protected:
    // Adds images at the end of the image list (after Init); its former size.
    int AppendImages(const QList<QPixmap>& images);
    // The selection moved: an item not loaded yet reads its children.
    virtual void OnSelChanged(HTREEITEM item);
    // Releases the records of the item's subtree; the tree items stay.
    void Reset(HTREEITEM item);
    void RecurseCopy(HTREEITEM item, HTREEITEM newParent);
    void LoadSubTree(HTREEITEM item, QWidget* window);
    // The image over the window colour, with the item's overlay image drawn over it when asked.
    QImage ImageToDIB(const QList<QPixmap>& list, int image, bool withOverlay, HTREEITEM item) const;
    BOOL PrintDIB(QPainter* dc, const QImage& dib, int x, int y) const;

private:
    class CTreeItem;
    class CStateImageDelegate;
    static CItemInfo* Info(HTREEITEM item);
    CTreeItem* MakeItem(const QString& label, BYTE type);
    HTREEITEM NewItem(const QString& label, BYTE type, HTREEITEM parent, HTREEITEM after);
    QRect RowRect(HTREEITEM item) const;
    QRect TextRect(HTREEITEM item) const;
    HTREEITEM NextVisible(HTREEITEM item) const;
    void PageWalk(HTREEITEM item, int drawHeight);
    // Draws the run of siblings from `item`; false once the page's count is used up.
    bool DrawNodes(QPainter* dc, HTREEITEM item);
    void DrawTreeLines(QPainter* dc, HTREEITEM item, int x, const QRect& row);
    void DrawTreeButtons(QPainter* dc, HTREEITEM item, int x, const QRect& row);
    bool IsUnder(HTREEITEM item, HTREEITEM ancestor) const;

    BOOL m_bPrinting = FALSE;
    std::vector<QImage> m_imageDibs;
    std::vector<QImage> m_stateImageDibs;
    QImage m_buttonDibs[2]; // collapsed, expanded
    int m_nPageItemCount = 0;
    int m_nPageTop = 0;
    HTREEITEM m_hPageFirstItem = nullptr;
    std::vector<PagingInfos> m_pages;
    int m_nItemsToPrint = 0;
    BOOL m_bFound = FALSE;
    QList<QPixmap> m_imageList;
    QList<QPixmap> m_stateImageList;
    UINT m_nBitmapId = 0;
    UINT m_nStateBitmapId = 0;
    CDatabase* m_pDatabase = nullptr;
    BOOL m_loadOnSelect = FALSE;
};
