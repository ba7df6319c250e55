#pragma once
// The control panel's view: one tab control whose pages are the working areas of the
// installation, chosen by the module codes it runs (page table below): the counter desk, the
// room plan, the agent's article panel and the command trees of every area. The pages are
// made by the page creators registered for their kind (a kind without creator has no page),
// built at the initial update and again after a change of user or a reload of the
// configuration. The page last active is kept per user ("Utente%03d\LastTab"). The command
// trees are read again after a table's list closes.
#include "framework/mdi/CDorvoFormView.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include <QList>
#include <QString>
#include <array>
#include <functional>

class CViewMain : public CDorvoFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewMain)
public:
    static constexpr UINT IDD = 14;
    static constexpr int IDC_TAB = 233;
    // The warehouse codes that have a page each: slot 7 the first running, the others from slot
    // kFurtherWarehouseSlot on, in the page table's order.
    static constexpr int kWarehouseCodes = 10;
    static constexpr int kFurtherWarehouseSlot = 12;
    static constexpr int kSlots = kFurtherWarehouseSlot + kWarehouseCodes - 1;

    using CPage = CDorvoTabCtrl::CPage;

    // The kinds of page; the counter desk of slot 0 is one of four.
    enum EPage {
        pageBancoTouch,
        pageBancoRistorazione,
        pageBancoMagazzino,
        pageBancoModa,
        pageSala,
        pagePannelloArticoli,
        pageSocieta,
        pageSoggetti,
        pageContatti,
        pageArticoli,
        pageMagazzino,
        pageVuoti,
        pageScadenzario,
        pageContabilita,
        pageVolantinaggio,
        kPageKinds
    };
    struct SPageRow {
        int slot;
        QString title;
        EPage page;
        int module = 0; // a warehouse page: the module code whose layout it shows
    };
    // The pages of an installation running the module codes `isActive` answers true for,
    // in the order of their tabs.
    static QList<SPageRow> PageTable(const std::function<bool(int)>& isActive);

    // Makes a page of its kind: constructed with the view as parent and the view's database,
    // its window created; null when it cannot be made (the page is skipped). A restaurant
    // desk also issues a table's bill.
    struct SPageCreator {
        std::function<CPage*(CViewMain* view, CDatabase* database)> create;
        std::function<void(CPage* page, long room, long table, long order)> emettiContoTavolo;
        // A warehouse page of one module code; `create` when not given.
        std::function<CPage*(CViewMain* view, CDatabase* database, int module)> createFor = {};
    };
    static void RegisterPageCreator(EPage page, SPageCreator creator);
    static void UnregisterPageCreators();

    CViewMain();
    ~CViewMain() override;

    // The form view's update, the pages, then the user's last page (when still in range).
    void OnInitialUpdate() override;

    // Builds the pages for the running module codes, after destroying the present ones.
    void CreateDeskPages();
    // Removes every tab and destroys every page.
    void DestroyPages();
    // Builds the command trees again from the database (a causal, a workstation made or changed
    // shows at once), keeping their open folders, selected item and scroll position.
    void RefreshCommandTrees();

    // The bill of a table (see IDorvoMainFrameBroker): with a restaurant desk in slot 0 its
    // page is activated and the desk issues it; otherwise nothing.
    void OnEmettiContoTavolo(long sala, long tavolo, long comanda);

    CDorvoTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    CPage* GetSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_slots[slot] : nullptr; }

    // The registry value of the user's last page.
    static QString LastTabValueName(long idUser);

private:
    void StoreLastPage();
    void RestoreLastPage();

    CDorvoTabCtrl* m_tabCtrl;
    std::array<CPage*, kSlots> m_slots{};
    std::array<EPage, kSlots> m_kinds{};
};
