#pragma once
// What the accounting lists share: each row is a record keyed by the data word of column 0;
// insert appends the new record as the last row and selects it alone, modify rewrites the row
// from the database and selects it again, show opens the form read-only, delete asks first and
// says so when the record has gone meanwhile.
#include "framework/lists/CDorvoListDialog.h"

class CDBException;

class CListaContabilita : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CListaContabilita)
public:
    CListaContabilita(UINT nIDTemplate, QWidget* parent, CDatabase* database);

    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // Reads the record and writes it into the row (inserted there first when asked).
    virtual void GestisciElementoLista(int row, long id, bool insert) = 0;

    CDorvoListCtrl& GetList() { return m_List; }

protected:
    // Runs the record form in the operation on the record; the record's id after OK, else -1.
    virtual long RunForm(EDorvoWindowOperation operation, long id) = 0;
    // Deletes the record; false when it no longer exists. Database errors pass.
    virtual bool DeleteRecord(long id) = 0;

    // The layout: the filters (may be null) above the list, the commands and OK/Cancel.
    void BuildLayout(QLayout* filters);
    long SelectedId() const;
    // The selected row once the user said yes to deleting it; -1 otherwise.
    int RigaDaEliminare();
    // Only the row selected, and scrolled into view.
    void SelectOnly(int row);
    // Sorts again by the list's sort, or marks the column sorted ascending when it has none.
    void SortOrMark(int column);
    void ShowError(const CDBException& e);
};
