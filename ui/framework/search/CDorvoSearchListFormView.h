#pragma once
// The search window with a result list (see CDorvoSearchFormView for the title, the buttons
// and their keys). The base owns the list (control 106) and the found count (control 112,
// big font, "0" after the initial update); the derived view places both in its layout beside
// its filters, the caption 111 ("Trovati:") and the buttons.
//
//   - No search at the initial update (load flag off): after OnEventInitFilters come
//     OnEventInsertColumns and the list's saved layout, kept per user and view class under
//     "<user root>\<class name>" and saved when the view goes. A view whose search waits for
//     the user (m_bSearchWaits) says so in place of the count ("Premere Ricerca [F5]") until
//     its first search.
//   - Search (104, F5): the count to 0, OnEventLoad with the list's painting off, then the
//     rows sorted again by the column and direction the user had: by the statement's ORDER BY
//     where the view gives the column's SqlSortKey, and by the list once the last row is in,
//     so that the first rows show at once whatever the sort.
//   - Insert (100, F2): OnEventNew, then the count becomes the list's row count. Insert,
//     modify and delete read the rest of a running read first.
//   - Modify, show, delete (101-103, F3 F4 F6): nothing on an empty list; without a selected
//     row message 11390; else the hook (delete: then the count becomes the row count).
//   - Clear (107, F8): count 0, no rows, OnEventResetFilters, the members to the controls.
//   - Double click: show the selected row, else insert; right double click: modify, else
//     insert. Right click: the context menu (insert, modify, show, delete, copy, the view's
//     own items, "Chiudi menù"), each item enabled by its button (modify to copy also need
//     rows; copy needs m_bCopyEnabled and the insert button); copy needs a selected row
//     (message 11385).
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListOwner.h"
#include "framework/search/CDorvoSearchFormView.h"
#include "platform/CRecordset.h"
#include <QLabel>
#include <memory>

class QMenu;

class CDorvoSearchListFormView : public CDorvoSearchFormView, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoSearchListFormView)
public:
    static constexpr int IDC_LIST = 106;
    static constexpr int IDC_FOUND_CAPTION = 111;
    static constexpr int IDC_FOUND = 112;
    // "Select a row first" for modify, show and delete; for copy.
    static constexpr UINT IDS_SELECT_ROW = 11390;
    static constexpr UINT IDS_SELECT_ROW_TO_COPY = 11385;

    ~CDorvoSearchListFormView() override;

    // Title "Titolo", accelerator table none, load flag off, copy off, the column menu on.
    void Init() override;
    void OnInitialUpdate() override;
    // The list takes the room the view gains.
    void OnSetResizableLayout() override;
    // Prints the list (the print dialog first).
    void OnEventPrint() override;

    void OnNew() override;
    void OnUpdate() override;
    void OnView() override;
    void OnEmpty() override;
    void OnDelete() override;
    void OnRefresh() override;
    // Saves the list's layout, then the search view's step.
    void OnDestroy() override;

    virtual void OnEventInsertColumns() {}
    virtual void OnEventCopy() {}
    // Adds the view's own items (QAction data: the command id, outside 0-6) to the menu.
    virtual void OnPrepareContextMenu(QMenu* menu) {}
    // A chosen command the view's menu does not handle itself (0: the menu was dismissed).
    virtual void OnCommandContextMenu(int command) {}
    // Copies the selected row (context menu only).
    virtual void OnCopy();

    // The list's notices.
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;
    int OnListContextMenu(CDorvoListCtrl* list, int row, const QPoint& globalPos) override;

protected:
    CDorvoSearchListFormView();
    explicit CDorvoSearchListFormView(UINT nIDTemplate);

    // The first selected row, -1 when none.
    int GetListSelectedItem() const;
    // Shows `found` (replace) or the count shown plus `found` (a count that is no number
    // counts 0) and returns it.
    long UpdateFound(long found, bool replace);
    // A row the search has listed: the found count grows by batches of `batch` rows, so the
    // label is written once a batch; FlushFound adds the rows still counted.
    void CountFoundRow(int batch = 256);
    void FlushFound();
    // The found count of a search whose rows the list reads in the background: blank while
    // rows are still coming, the list's row count once the last is in (now when none come).
    void ShowFoundWhenRead();
    // Opens `rs` (its filter and sort set) forward-only and has the list read its rows in the
    // background, each written by `write(set, row)`, the set closed after the last. A search that
    // keeps the list's sort puts the column's SqlSortKey in front of the set's own sort (in its
    // place for a key SqlSortKeyIsUnique), so the first rows come in the order the list will show;
    // the list sorts once the last row is in.
    // `setOrderColumn` and `setOrderDirection` name the list's sort the set's own sort gives
    // (-1: none), for the list when no kept sort is put in front.
    // An engine error opening it goes through to the caller.
    template <class TSet, class TWrite>
    void ReadFoundRows(std::shared_ptr<TSet> rs, TWrite write, int setOrderColumn = -1, int setOrderDirection = 1) {
        int orderColumn = setOrderColumn;
        int orderDirection = setOrderDirection;
        if (m_nReloadSortColumn >= 0) {
            const QString key = SqlSortKey(m_nReloadSortColumn, m_nReloadSortDirection);
            if (!key.isEmpty()) {
                // A key that tells every row apart is the whole order: the set's own sort after it
                // would only keep the engine from sorting (or walking an index) by the key alone.
                rs->m_strSort = rs->m_strSort.trimmed().isEmpty() || SqlSortKeyIsUnique(m_nReloadSortColumn)
                                    ? key
                                    : key + QStringLiteral(", ") + rs->m_strSort;
                orderColumn = m_nReloadSortColumn;
                orderDirection = m_nReloadSortDirection;
            }
        }
        rs->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        m_List.ReadRows(
            *GetDatabase(),
            [this, rs, write] {
                if (rs->IsEOF())
                    return false;
                write(*rs, m_List.GetItemCount());
                rs->MoveNext();
                return true;
            },
            [rs] { rs->Close(); }, orderColumn, orderDirection);
    }
    // The ORDER BY key that gives the rows in the order the list sorts `column` in (`direction`
    // 1 ascending, 2 descending) and keeps together the rows the list finds equal, which then
    // come in the statement's own order as the list's stable sort keeps them. Empty (the
    // default) for a column SQL cannot sort exactly as the list does (texts, amounts shown
    // signed or rounded): its rows come in the statement's order and the list sorts them once
    // the last is in.
    virtual QString SqlSortKey(int column, int direction) const { return {}; }
    // True for a column whose SqlSortKey tells every row apart (the row's own key, shown as a
    // number): the statement then sorts by that key alone.
    virtual bool SqlSortKeyIsUnique(int column) const { return false; }
    // Keys for SqlSortKey: the day of a date or time stamp shown as a date, a value shown as it
    // is (a number). Empty cells sort first in ascending order, as the list sorts them.
    static QString DaySortKey(const QString& column, int direction);
    static QString ValueSortKey(const QString& column, int direction);
    // The row `row` written again (or inserted there, counted as found) by `write(set, row,
    // insert)` from the record of TSet whose `key` is `id`. False when the record is gone; a
    // database error is shown over the view and gives `onDbError` (true: the caller leaves the
    // row as it is).
    template <class TSet, class TWrite>
    bool ReadRowAgain(int row, long id, bool insert, const char* key, TWrite write, bool onDbError = false) {
        bool found = onDbError;
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = QString::fromLatin1(key) + QStringLiteral(" = ?");
            rs.setFilterParams({qlonglong(id)});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            found = !rs.IsEOF();
            if (found) {
                write(rs, row, insert);
                if (insert)
                    UpdateFound(1, false);
            }
            rs.Close();
        } catch (const CDBException& e) {
            ShowDbError(e);
        }
        return found;
    }
    // The program's message for a database error, over the view.
    void ShowDbError(const CDBException& e);
    // `row` the only selected row, brought into sight.
    void SelectOnly(int row);
    // The sort stored for the view's class ("SortedColumn", "SortType"); -1 when not stored.
    void GetSortedColumn(int& column, int& type) const;

    // The context menu at the position; runs the chosen command.
    void OnRClickList(const QPoint& globalPos);
    void RunContextCommand(int command);

    CDorvoListCtrl m_List;
    QLabel m_lblFound;
    // A derived view sets it (in its constructor) to offer "Copia l'elemento".
    bool m_bCopyEnabled = false;
    // A derived view sets it (in its constructor) when it opens without searching: until the
    // first search the found row asks for the search instead of showing a count of 0.
    bool m_bSearchWaits = false;

private:
    long m_lPendingFound = 0;
    // The found row asks for the first search (m_bSearchWaits) until a count is shown.
    bool m_bAskingSearch = false;
    // The sort a running search keeps (OnRefresh): -1 outside one.
    int m_nReloadSortColumn = -1;
    int m_nReloadSortDirection = 1;
    void InitSearchList();
    // Modify, show and delete: nothing on an empty list; the hook on the selected row, else
    // message 11390. True when the hook ran.
    bool RunOnSelectedRow(void (CDorvoSearchFormView::*hook)());
};
