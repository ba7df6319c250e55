#pragma once
// The list window that needs no code of its own: the derived class names the table, declares
// the columns (AddColumn, in its constructor) and, when rows are edited, the record form class;
// the dialog builds the SELECT, fills the list, keeps a search text per column from the list's
// filter row, opens the form for new (1), modify (2) and show (3), deletes the selected rows
// and, as a picker (operations 6 and 7), keeps the texts of the chosen rows for the caller.
//
//   - Keys and typed search texts reach the database as bound values; a search text matches
//     anywhere in its column without regard to case, "%" and "_" standing for themselves.
//   - The rows arrive in steps: the first screen at once, the rest in slices from the event
//     loop; a refresh, a filter change or closing stops a load still running. The sort
//     (the user's column, or the column named by OnEventQuerySort) applies once the last row
//     is in.
//   - Deleting asks once and deletes every selected row in one transaction: all go, or none
//     (the error is shown and the list stays as it was).
//   - A window whose derived class laid out nothing gets the standard list layout: the command
//     buttons, the list, OK and Cancel.
#include "controls/CDorvoListColumnInfo.h"
#include "framework/lists/CDorvoListDialog.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class CDorvoAutoFormDialog;
class CODBCRecordset;
class QTimer;
struct CRuntimeClass;

class CDorvoAutoListDialog : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoAutoListDialog)
public:
    // One column of the list and of the SELECT.
    class CListColumn {
    public:
        QString m_strTitle;    // header caption
        QString m_strColumn;   // SQL column name
        bool m_bKey = false;   // the column identifies a row
        int m_nWidth = 0;      // pixels
        int m_nFormat = 0;     // 0 left, 1 right
        CDorvoListColumnInfo::EType m_nType = CDorvoListColumnInfo::eText;
        bool m_bVisible = true;
        bool m_bRemovable = true; // the user may hide it
        QString m_strFilter;      // the column's search text; empty: none
    };

    explicit CDorvoAutoListDialog(CDatabase* database = nullptr);
    CDorvoAutoListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoAutoListDialog(const QString& templateName, QWidget* parent, CDatabase* database);
    ~CDorvoAutoListDialog() override;

    // The table or view listed; the table deletes address (empty: the listed one).
    void SetTableName(const QString& table) { m_strTableName = table; }
    const QString& GetTableName() const { return m_strTableName; }
    void SetUpdatableTableName(const QString& table) { m_strUpdatableTableName = table; }
    const QString& GetUpdatableTableName() const { return m_strUpdatableTableName; }
    // The record form for new, modify and show: a CDorvoAutoFormDialog class with a default
    // constructor (any other class is not opened).
    void SetFormRuntimeClass(const CRuntimeClass* formClass) { m_pFormClass = formClass; }
    const CRuntimeClass* GetFormRuntimeClass() const { return m_pFormClass; }
    void SetDialogParent(QWidget* parent);

    // Appends a column (with no search text); returns its index. Called before the window
    // is initialised. A module's record id: title "Id", column ID, key, width 0, eInteger,
    // hidden, not removable.
    int AddColumn(const QString& title, const QString& column, bool key, int width, int format,
                  CDorvoListColumnInfo::EType type, bool visible, bool removable);
    const QList<CListColumn>& GetColumns() const { return m_arrColumns; }

    // The chosen rows, valid after the dialog closed with OK until the next choice: their
    // number (1 after operation 6), and the text of a column (by its SQL name, whatever the
    // case) of chosen row `row` (0 the first); empty text or 0 for an unknown column or row.
    // The numbers are the text's leading integer (0 when it starts with none).
    int GetSelectionItemCount() const { return m_nSelectionCount; }
    QString GetSelectionItemAsText(const QString& column, int row) const;
    int GetSelectionItemAsInt(const QString& column, int row) const;
    long GetSelectionItemAsLong(const QString& column, int row) const;

    // Hooks: the ORDER BY text (a column name sorts that column), an extra WHERE condition
    // (written as SQL text by the derived class; literals in it are bound by the database
    // layer), the preparation of a new record's form.
    virtual QString OnEventQuerySort() { return {}; }
    virtual QString OnEventQueryWhere() { return {}; }
    virtual void OnEventSetFormOnNew(CDorvoAutoFormDialog* form) {}
    // What the database deletes with the selected rows, named in the delete question (a
    // sentence; empty: nothing). A database error cancels the delete.
    virtual QString OnEventDeleteAlso() { return {}; }

    void OnEventInsertColumns() override;
    // Starts loading the rows (see the top); a load still running stops first.
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventMultiSelect() override;
    void OnEventSelect() override;

    // A search text typed in the filter row becomes the column's filter and the list loads again.
    int OnListFilterChange(CDorvoListCtrl* list, int column, const QString* text) override;

    // Rows of the current load still to come; stopping leaves the rows read so far.
    bool IsLoading() const;
    void StopLoading();
    // Reads the rest of a running load now.
    void FinishLoading();

    BOOL OnInitDialog() override;
    void done(int r) override;

protected:
    // The select list: every column name, key columns included, joined by ",".
    QString GetSqlColumns() const;
    // Appends one condition per column with a search text, each bound as a LIKE pattern.
    void AddSqlColumnFilters(QString& where, QVariantList& params) const;
    // The conditions naming row `row` by its key columns, with the keys as bound values
    // (" ( ID = ? ) ", joined by " AND "); empty when no column is a key.
    QString GetUpdateRowWhere(int row, QVariantList& params) const;
    // " ( ID IS NULL ) " per key column, joined by " AND ".
    QString GetNewRowWhere() const;
    // The SELECT of the load (the list, WHERE with the filters, ORDER BY) and its values.
    QString GetLoadQuery(QVariantList& params);
    // Reads the row the WHERE names (no filters, no sort) into a new list row at `row` /
    // into list row `row`; nothing when no row comes back. True when one came.
    bool InsertRow(int row, const QString& where, const QVariantList& params = {});
    bool UpdateRow(int row, const QString& where, const QVariantList& params = {});
    // The current row of an open set into a new list row / list row `row`.
    void InsertRow(int row, CODBCRecordset& set);
    void UpdateRow(int row, CODBCRecordset& set);
    // The column's index (SQL name, compared without regard to case), -1 when none.
    int GetColumnIndex(const QString& column) const;
    // The caller's current value is the id in the key column.
    int FindCurrentRow(DWORD data) const override;
    bool HasAllRows() const override { return !IsLoading(); }
    void ResetSelectionItems();
    // Lays out the command buttons, the list, OK and Cancel (when the class laid out nothing).
    void CreateStandardLayout();

    QList<CListColumn> m_arrColumns;
    QString m_strTableName;
    QString m_strUpdatableTableName;
    const CRuntimeClass* m_pFormClass = nullptr;
    int m_nSelectionCount = 0;
    QStringList m_arrSelectionItems;
    int m_nSelectionColumns = 0;

private:
    void Init();
    // Creates the form for the operation, or null without a suitable class.
    std::unique_ptr<CDorvoAutoFormDialog> CreateForm(int operation, const QString& where);
    void RunForm(int operation);
    void StoreSelection(bool allRows);
    // Opens a forward-only read of the SELECT list over the table with this WHERE and sort.
    std::unique_ptr<CODBCRecordset> OpenSet(const QString& where, const QVariantList& params, const QString& sort);
    void LoadSlice();
    void EndLoad();
    int FirstScreenRows() const;

    std::unique_ptr<CODBCRecordset> m_pLoadSet;
    QTimer* m_pLoadTimer = nullptr;
    QString m_strLoadSort;
};
