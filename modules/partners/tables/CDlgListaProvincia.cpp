#include "partners/tables/CDlgListaProvincia.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CProvinciaCompletaSet.h"
#include "core/CProvinciaSet.h"
#include "partners/tables/CDlgProvincia.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaProvincia, CDorvoListDialog)

CDlgListaProvincia::CDlgListaProvincia(QWidget* parent, CDatabase* database) : CDorvoListDialog(5456, parent, database) {
    setWindowTitle(QStringLiteral("provincia/provincie/una"));
    auto* layout = new QVBoxLayout(this);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
    SetOperation(eOperationSelect);
}

void CDlgListaProvincia::OnEventInsertColumns() {
    GeographyUi::InsertColumn(m_List, 0, QStringLiteral("Nome"), 200, LVCFMT_LEFT, CDorvoListColumnInfo::eText);
    GeographyUi::InsertColumn(m_List, 1, QStringLiteral("Sigla"), 40, LVCFMT_LEFT, CDorvoListColumnInfo::eText);
    GeographyUi::InsertColumn(m_List, 2, QStringLiteral("Regione"), 100, LVCFMT_LEFT, CDorvoListColumnInfo::eText);
}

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
    try {
        CProvinciaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (!rs.IsEOF())
            GestisciElementoLista(row, rs, insert);
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
}

void CDlgListaProvincia::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CProvinciaCompletaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NomeProvincia");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
    m_List.SetSortedColumn(0, 1);
}

void CDlgListaProvincia::OnEventNew() {
    CDlgProvincia form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (form.DoModal() != IDOK)
        return;
    GestisciElementoLista(0, form.GetId(), true);
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

void CDlgListaProvincia::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgProvincia form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() != IDOK)
        return;
    GestisciElementoLista(row, form.GetId(), false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaProvincia::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgProvincia form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
}

void CDlgListaProvincia::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        CProvinciaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(long(m_List.GetItemData(row, 0))));
        rs.Open();
        if (!rs.IsEOF()) {
            rs.Delete();
            m_List.DeleteItem(row);
        }
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
}

void CDlgListaProvincia::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNomeProvincia = m_List.GetItemText(row, 0);
    m_strSiglaProvincia = m_List.GetItemText(row, 1);
    m_strNomeRegione = m_List.GetItemText(row, 2);
}
