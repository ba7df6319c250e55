/*
 * Runs the insert, modify, view and delete commands of a list on top of hooks that a derived class
 * supplies. Insert and modify go through RunForm, then GestisciElementoLista rereads the record
 * into its row and SelectOnly shows it; a negative id from the form ends the command with the list
 * unchanged. The data word of column 0 ties a row to its record.
 */
#include "partners/tables/CGeographyListDialog.h"

#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QApplication>

IMPLEMENT_DYNAMIC(CGeographyListDialog, CDorvoListDialog)

CGeographyListDialog::CGeographyListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(nIDTemplate, parent, database) {
    SetOperation(eOperationSelect);
}

long CGeographyListDialog::SelectedId() const {
    const int row = GetListSelectedItem();
    return row < 0 ? -1 : long(m_List.GetItemData(row, 0));
}

void CGeographyListDialog::SelectOnly(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CGeographyListDialog::OnEventNew() {
    const long id = RunForm(eOperationInsert, -1);
    if (id < 0)
        return;
    // A new record goes in at row 0 whatever the sort order, so row 0 is also the one to select.
    GestisciElementoLista(0, id, true);
    SelectOnly(0);
}

void CGeographyListDialog::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = RunForm(eOperationModify, long(m_List.GetItemData(row, 0)));
    if (id < 0)
        return;
    GestisciElementoLista(row, id, false);
    SelectOnly(row);
}

void CGeographyListDialog::OnEventView() {
    if (GetListSelectedItem() >= 0)
        RunForm(eOperationView, SelectedId());
}

void CGeographyListDialog::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        // The row goes only after DeleteRecord returns true; an exception jumps past DeleteItem
        // and the row stays.
        if (DeleteRecord(long(m_List.GetItemData(row, 0))))
            m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CGeographyListDialog::ShowError(const CDBException& e) {
    // Loading and re-reading report as every list does: the framework's database-error box.
    AfxMessageBox(e);
}

void CGeographyListDialog::BeginLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_List.DeleteAllItems();
}

void CGeographyListDialog::EndLoad() {
    // Qt stacks override cursors, so this must run once for each BeginLoad; LoadSorted catches
    // database errors before this call, so they do not skip it.
    QApplication::restoreOverrideCursor();
}
