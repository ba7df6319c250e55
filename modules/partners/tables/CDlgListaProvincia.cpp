/*
 * Lists the provinces with their short code and region, sorted by province name, and lets the user
 * manage or choose one. Reading and deleting go through inherited templates, which get the
 * recordset class and, for reading, a lambda that writes the row. Rows are read from
 * CProvinciaCompletaSet, which carries the region's name, while deletes go to CProvinciaSet. The
 * ID kept as item data links a row to its record.
 */
#include "partners/tables/CDlgListaProvincia.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CProvinciaCompletaSet.h"
#include "core/CProvinciaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgProvincia.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaProvincia, CGeographyListDialog)

CDlgListaProvincia::CDlgListaProvincia(QWidget* parent, CDatabase* database) : CGeographyListDialog(5456, parent, database) {
    setWindowTitle(QStringLiteral("provincia/provincie/una"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaProvincia::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Nome"), 200, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Sigla"), 40, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Regione"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

// Both the load and the one-row refresh end here. On insert, row takes the index that InsertItem
// returns, and the other cells and the ID follow it there.
void CDlgListaProvincia::GestisciElementoLista(int row, CProvinciaCompletaSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_NOMEPROVINCIA);
    else
        m_List.SetItemText(row, 0, rs.m_NOMEPROVINCIA);
    m_List.SetItemText(row, 1, rs.m_SIGLAPROVINCIA);
    m_List.SetItemText(row, 2, rs.m_NOMEREGIONE);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CDlgListaProvincia::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CProvinciaCompletaSet>(QStringLiteral("ID = ?"), id, [&](CProvinciaCompletaSet& rs) { GestisciElementoLista(row, rs, insert); });
}

void CDlgListaProvincia::OnEventLoad() {
    // GetItemCount() as the row appends each province, keeping the order by NomeProvincia.
    LoadSorted<CProvinciaCompletaSet>(QStringLiteral("NomeProvincia"),
                       [this](CProvinciaCompletaSet& rs) { GestisciElementoLista(m_List.GetItemCount(), rs, true); });
}

long CDlgListaProvincia::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgProvincia>(operation, id);
}

bool CDlgListaProvincia::DeleteRecord(long id) {
    return DeleteById<CProvinciaSet>(QStringLiteral("ID = ?"), id);
}

void CDlgListaProvincia::OnEventSelect() {
    const int row = GetListSelectedItem();
    // No selection leaves the previous choice in place; m_lId is -1 until the first one.
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNomeProvincia = m_List.GetItemText(row, 0);
    m_strSiglaProvincia = m_List.GetItemText(row, 1);
    m_strNomeRegione = m_List.GetItemText(row, 2);
}
