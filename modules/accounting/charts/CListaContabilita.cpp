/*
 * Carries out the insert, modify, view and delete commands of a record list, leaving the database
 * work to its subclasses. The id in the data word of the selected row goes to RunForm, and the id
 * that comes back goes to GestisciElementoLista, which reads the record again, so the row shows
 * what was stored and not what was typed. Deletion goes through RigaDaEliminare and then
 * DeleteRecord.
 */
#include "accounting/charts/CListaContabilita.h"

#include "framework/dialogs/ButtonRows.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CListaContabilita, CDorvoListDialog)

CListaContabilita::CListaContabilita(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(nIDTemplate, parent, database) {}

void CListaContabilita::BuildLayout(QLayout* filters) {
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    if (filters)
        layout->addLayout(filters);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
}

long CListaContabilita::SelectedId() const {
    const int row = GetListSelectedItem();
    return row < 0 ? -1 : long(m_List.GetItemData(row, 0));
}

void CListaContabilita::SelectOnly(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CListaContabilita::SortOrMark(int column) {
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(column, 1);
}

void CListaContabilita::ShowError(const CDBException& e) {
    AfxMessageBox(e);
}

void CListaContabilita::OnEventNew() {
    const long id = RunForm(eOperationInsert, -1);
    if (id < 0)
        return;
    // The count taken before the insert is also the index of the new last row. With 5 rows, row is
    // 5: a count of 6 afterwards means the record was added and row 5 is selected; a count still
    // at 5 means the record could not be read, and the selection is left alone.
    const int row = m_List.GetItemCount();
    GestisciElementoLista(row, id, true);
    if (m_List.GetItemCount() > row)
        SelectOnly(row);
}

void CListaContabilita::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = RunForm(eOperationModify, long(m_List.GetItemData(row, 0)));
    if (id < 0)
        return;
    GestisciElementoLista(row, id, false);
    SelectOnly(row);
}

void CListaContabilita::OnEventView() {
    if (GetListSelectedItem() >= 0)
        RunForm(eOperationView, SelectedId());
}

int CListaContabilita::RigaDaEliminare() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return -1;
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return -1;
    return row;
}

void CListaContabilita::OnEventDelete() {
    const int row = RigaDaEliminare();
    if (row < 0)
        return;
    try {
        // The row leaves the list only after DeleteRecord returned true; a vanished record or a
        // database error leaves it in place.
        if (!DeleteRecord(long(m_List.GetItemData(row, 0)))) {
            AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"));
            return;
        }
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        ShowError(e);
    }
}
