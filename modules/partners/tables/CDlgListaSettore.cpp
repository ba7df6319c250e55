/*
 * Shows the sectors in a one-column list and links the shared list commands to sector records.
 * Loading, row writing and deletion go through SettoreStore, while CDlgSettore is the form run for
 * a single record. The record ID travels in the item data of column 0, and selection reads it back
 * from there together with the name.
 */
#include "partners/tables/CDlgListaSettore.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CSettoreSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgSettore.h"
#include "partners/tables/SettoreStore.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaSettore, CGeographyListDialog)

CDlgListaSettore::CDlgListaSettore(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5452, parent, database) {
    setWindowTitle(QStringLiteral("settore/settori/un"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaSettore::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 290, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaSettore::GestisciElementoLista(int row, CSettoreSet& rs, bool insert) {
    SettoreStore::RigaSettore(m_List, row, rs, insert);
}

// Reads the one record with this ID and passes it to the overload above, so single rows and
// records already open are written by the same code.
void CDlgListaSettore::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CSettoreSet>(QStringLiteral("ID = ?"), id,
                          [&](CSettoreSet& rs) { GestisciElementoLista(row, rs, insert); });
}

void CDlgListaSettore::OnEventLoad() {
    // The rows come sorted by name; no column is marked sorted.
    SettoreStore::CaricaSettori(this, GetDatabase(), m_List);
}

long CDlgListaSettore::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgSettore>(operation, id);
}

bool CDlgListaSettore::DeleteRecord(long id) {
    return SettoreStore::EliminaSettore(this, GetDatabase(), id);
}

// Passes EliminaSettore as the deleting function, the same one DeleteRecord calls, so both paths
// apply the same rules.
void CDlgListaSettore::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        SettoreStore::EliminaRiga(this, GetDatabase(), m_List, row,
                                  QStringLiteral("Eliminare l'elemento selezionato?"),
                                  &SettoreStore::EliminaSettore);
}

// Without a selected row the earlier choice stays, which is -1 and an empty name at first.
void CDlgListaSettore::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 0);
}
