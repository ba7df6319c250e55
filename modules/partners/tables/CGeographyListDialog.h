#pragma once
// The common part of the region, province and postal-zone lists: each row is a record of its
// table keyed by the row's data word; insert, modify and show open the record form, delete asks
// first. A derived list says how to run its form, read one record into a row and delete one.
#include "framework/lists/CDorvoListDialog.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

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
    // Only the row selected, and scrolled into view.
    void SelectOnly(int row);

    // RunForm of a form with SetId/GetId; `preset` prepares it before it shows.
    template <class TForm, class TPreset>
    long RunRecordForm(EDorvoWindowOperation operation, long id, TPreset preset) {
        TForm form(this, GetDatabase());
        form.SetOperation(operation);
        form.SetId(id);
        preset(form);
        return form.DoModal() == IDOK ? form.GetId() : -1;
    }
    template <class TForm> long RunRecordForm(EDorvoWindowOperation operation, long id) {
        return RunRecordForm<TForm>(operation, id, [](TForm&) {});
    }
    // GestisciElementoLista by id: the record the filter binds, handed to `write` when it exists.
    template <class TSet, class TWrite> void ReadById(const QString& filter, long id, TWrite write) {
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = filter;
            rs.addFilterParam(qlonglong(id));
            rs.Open();
            if (!rs.IsEOF())
                write(rs);
        } catch (const CDBException& e) {
            ShowError(e);
        }
    }
    // OnEventLoad: every record in the order, each handed to `append`; column 0 marked sorted.
    template <class TSet, class TAppend> void LoadSorted(const QString& sort, TAppend append) {
        BeginLoad();
        try {
            TSet rs(GetDatabase());
            rs.m_strSort = sort;
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext())
                append(rs);
        } catch (const CDBException& e) {
            ShowError(e);
        }
        m_List.SetSortedColumn(0, 1);
        EndLoad();
    }
    // DeleteRecord of a table whose key the filter binds.
    template <class TSet> bool DeleteById(const QString& filter, long id) {
        TSet rs(GetDatabase());
        rs.m_strFilter = filter;
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (rs.IsEOF())
            return false;
        rs.Delete();
        return true;
    }

private:
    // A database error while loading or re-reading rows: the framework's database-error box.
    void ShowError(const CDBException& e);
    void BeginLoad();
    void EndLoad();
};
