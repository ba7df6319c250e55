/*
 * Lists the regions by name and lets the user manage or choose one. Inherited templates do the
 * reading, run the form and delete, with CRegioneSet or CDlgRegione as their type, and one row
 * writer is shared by the full load and the refresh of a single row.
 */
#include "partners/tables/CDlgListaRegione.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CRegioneSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgRegione.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaRegione, CGeographyListDialog)

CDlgListaRegione::CDlgListaRegione(QWidget* parent, CDatabase* database) : CGeographyListDialog(5456, parent, database) {
    setWindowTitle(QStringLiteral("regione/regioni/una"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaRegione::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Nome"), 240, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

// The ID has to be set along with the name, because OnEventSelect reads it back from column 0 as
// the region's identity.
void CDlgListaRegione::GestisciElementoLista(int row, CRegioneSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_NOME);
    else
        m_List.SetItemText(row, 0, rs.m_NOME);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CDlgListaRegione::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CRegioneSet>(QStringLiteral("ID = ?"), id, [&](CRegioneSet& rs) { GestisciElementoLista(row, rs, insert); });
}

void CDlgListaRegione::OnEventLoad() {
    // The lambda asks for an insert at the end, so the rows keep the order by Nome.
    LoadSorted<CRegioneSet>(QStringLiteral("Nome"),
                       [this](CRegioneSet& rs) { GestisciElementoLista(m_List.GetItemCount(), rs, true); });
}

long CDlgListaRegione::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgRegione>(operation, id);
}

bool CDlgListaRegione::DeleteRecord(long id) {
    return DeleteById<CRegioneSet>(QStringLiteral("ID = ?"), id);
}

void CDlgListaRegione::OnEventSelect() {
    const int row = GetListSelectedItem();
    // Returns before the members are touched, so the last choice stays.
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 0);
}
