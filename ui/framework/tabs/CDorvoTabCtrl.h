#pragma once
// The tab control of the framework's multi-page windows (cards, options, document dialogs).
// Each tab carries a framework dialog as its page; the control neither creates nor deletes
// page objects. The owner creates each page as a child dialog of its own window, adds it with
// AddPage and switches with ActivatePage. The pages are siblings of the control placed over
// its display area (the part beside the tabs); the selected page is shown and the others
// hidden. Hooks tell a derived class when a page is initialised, shown, hidden or destroyed.
//
// The control paints itself in a flat look whose colours follow the palette: gradient tabs, a
// highlighted selected tab and 3D borders. The look flags are shared by every tab control of
// the process (EnableCustomLook).
//
//     CDorvoTabCtrl* tabs = new CDorvoTabCtrl(this);
//     page1->Create(CDlgPagina1::IDD, this);
//     tabs->AddPage("Generale", page1);
//     tabs->ActivatePage("Generale");
#include "controls/ListViewTypes.h"
#include "platform/WinTypes.h"
#include <QList>
#include <QPair>
#include <QRect>
#include <QWidget>

template <class TBase> class CDorvoWindow;
class CDialog;
class CDorvoChildDialog;
class QPainter;
class QTabBar;

// The record a tab control hands its drawing operations.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    QWidget* hwndItem = nullptr;
    QPainter* hDC = nullptr;
    // In the coordinates of the widget painted on.
    QRect rcItem;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

class CDorvoTabCtrl : public QWidget {
    Q_OBJECT
public:
    // The framework dialog a tab carries.
    using CPage = CDorvoWindow<CDialog>;

    // Styles: where the tabs are, and owner-drawn tabs.
    static constexpr DWORD TCS_BOTTOM = 0x0002;
    static constexpr DWORD TCS_RIGHT = 0x0002;
    static constexpr DWORD TCS_VERTICAL = 0x0080;
    static constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
    static constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
    // The drawing records.
    static constexpr UINT ODT_TAB = 101;
    static constexpr UINT ODA_DRAWENTIRE = 0x0001;
    static constexpr UINT ODS_SELECTED = 0x0001;
    static constexpr UINT ODS_FOCUS = 0x0010;
    static constexpr UINT ODS_INACTIVE = 0x0080;
    // Look flags.
    static constexpr DWORD LOOK_FLAT = 1;
    static constexpr DWORD LOOK_BKCOLOR = 2;
    static constexpr DWORD LOOK_HIGHLIGHT = 4;
    static constexpr DWORD LOOK_GRADIENT = 8;
    static constexpr DWORD LOOK_BACKTABS = 16;
    // No background colour.
    static constexpr COLORREF NO_BKCOLOR = 0xFFFFFFFF;

    explicit CDorvoTabCtrl(QWidget* parent = nullptr);
    ~CDorvoTabCtrl() override;

    // Appends a tab with the title carrying the page: a page that was created becomes a
    // sibling of the control over its display area, right after it in the tab order; a page
    // not created yet is placed when the control is resized or the page activated. The first
    // page is shown, later ones hidden. The new index.
    int AddPage(const QString& title, CPage* page);
    int AddPage(const QString& title, CPage& page);
    // Takes the tab away (the selected one passes the selection to the next page, or the one
    // before when it is the last); the page stays with its owner. False for no such page.
    bool RemovePage(int nIndex);
    bool RemovePage(const CDorvoChildDialog* page);
    bool RemovePage(const QString& title);
    // Hides the selected page and shows this one; true at once when it is selected already.
    bool ActivatePage(int nIndex);
    bool ActivatePage(const CDorvoChildDialog* page);
    bool ActivatePage(const QString& title);

    // The selected tab, -1 when none.
    int GetActivePage() const;
    // Copies the selected page's title; its index, -1 when none.
    int GetActivePageTitle(QString& title) const;
    // The page of the tab; null out of range.
    CDorvoChildDialog* GetPage(int nIndex) const;
    // The first tab carrying the page, or titled exactly so (case counts); -1 when none.
    int GetPage(const CDorvoChildDialog* page) const;
    int GetPage(const QString& title) const;
    bool GetPageTitle(int nIndex, QString& title) const;
    bool SetPageTitle(int nIndex, const QString& title);
    // Removes every page, the last first.
    BOOL DeleteAllItems();
    int GetItemCount() const;

    // The TCS_ styles; changing the sides moves the tabs.
    DWORD GetStyle() const { return m_dwStyle; }
    void ModifyStyle(DWORD remove, DWORD add);
    // The tab's rectangle in the control's coordinates; empty out of range.
    QRect GetItemRect(int nIndex) const;
    // The rows of tabs: one while there are tabs.
    int GetRowCount() const;
    // The area beside the tabs, in the control's coordinates.
    QRect GetDisplayRect() const;
    QTabBar* GetTabBar() const { return m_tabBar; }

    // What the control asks of its layout: the tabs beside the largest of its pages, so that
    // neither the tab strip nor a page opens below its own size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The record's tab, its fill and its borders; the control's own painting calls them.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);

    static DWORD s_dwCustomLook;

protected:
    // Hooks, in this order of use.
    virtual bool OnInitPage(int nIndex);
    virtual void OnActivatePage(int nIndex);
    virtual void OnDeactivatePage(int nIndex);
    virtual void OnDestroyPage(int nIndex);
    virtual void DrawMainBorder(LPDRAWITEMSTRUCT dis);
    virtual void DrawItemBorder(LPDRAWITEMSTRUCT dis);
    virtual COLORREF GetTabColor(BOOL bSelected = FALSE) const;
    virtual COLORREF GetTabTextColor(BOOL bSelected = FALSE) const;

    bool CheckIndex(int nIndex) const;
    // The page of a tab: null out of range or when the page is gone.
    CPage* GetItemWindow(int nIndex) const;
    // Places the page of the tab over the display area (when it was created).
    void ResizeDialog(int nIndex);
    // The look flags of every tab control (0 when disabling).
    static void EnableCustomLook(BOOL bEnable = TRUE, DWORD dwFlags = 13);
    void SetBkgndColor(COLORREF colour);
    COLORREF GetBkgndColor() const { return m_crBack; }
    // 0 the system draws the control, 1 the tabs are drawn by DrawItem, 2 the control paints
    // itself completely; FALSE and no change for any other type.
    BOOL EnableDraw(int nType = 2);
    int GetDrawType() const { return m_nDrawType; }

    // The fill of a tab from `start` at its top towards `end`: bands 2 pixels high, the band
    // at offset y getting start + (end - start) * y / height for each channel (truncated).
    static QList<QPair<int, COLORREF>> GradientBands(COLORREF start, COLORREF end, int height);
    // The palette's face colour, and the background colour when one is set (else the face).
    COLORREF FaceColor() const;
    COLORREF BackColor() const;

    // The window's destruction: OnDestroyPage for every tab, the last first, then the tabs go.
    // The destructor runs it when nobody did.
    void DestroyWindow();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    class CTabBar;
    friend class CTabBar;

    void OnSelChange(int nIndex);
    void LayOutTabs();
    void PaintTabs(QPainter& painter);
    // A drawing record of the control on the painter, for the whole item.
    DRAWITEMSTRUCT DrawRecord(QPainter& painter);
    static bool HasWindow(const CPage* page);
    // The size of the tabs with the pages' preferred (or smallest) size.
    QSize PagesSize(bool smallest) const;

    QTabBar* m_tabBar;
    COLORREF m_crBack = NO_BKCOLOR;
    int m_nDrawType = 2;
    DWORD m_dwStyle = TCS_FOCUSONBUTTONDOWN;
    // The selection the hooks know of; programmatic changes of the bar are not the user's.
    int m_nSelected = -1;
    int m_nInternal = 0;
    bool m_bDestroyed = false;
};
