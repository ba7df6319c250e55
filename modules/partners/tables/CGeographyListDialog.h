#pragma once
// The common part of the region, province and postal-zone lists: each row is a record of its
// table keyed by the row's data word; insert, modify and show open the record form, delete asks
// first. A derived list says how to run its form, read one record into a row and delete one.
#include "framework/CDorvoListDialog.h"

class CGeographyListDialog : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CGeographyListDialog)
public:
    CGeographyListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);

    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // Reads the record and writes it into the row (inserted there first when asked).
    virtual void GestisciElementoLista(int row, long id, bool insert) = 0;

protected:
    // Runs the record form in the operation on the record; the record's id after OK, else -1.
    virtual long RunForm(EDorvoWindowOperation operation, long id) = 0;
    // Deletes the record when it still exists; true when it did.
    virtual bool DeleteRecord(long id) = 0;

    long SelectedId() const;

private:
    void SelectOnly(int row);
};
