#include "partners/tables/CDlgListaRegione.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CRegioneSet.h"
#include "partners/tables/CDlgRegione.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaRegione, CDorvoListDialog)

CDlgListaRegione::CDlgListaRegione(QWidget* parent, CDatabase* database) : CDorvoListDialog(5456, parent, database) {
    setWindowTitle(QStringLiteral("regione/regioni/una"));
    auto* layout = new QVBoxLayout(this);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
    SetOperation(eOperationSelect);
}

void CDlgListaRegione::OnEventInsertColumns() {
    GeographyUi::InsertColumn(m_List, 0, QStringLiteral("Nome"), 240, LVCFMT_LEFT, CDorvoListColumnInfo::eText);
}

void CDlgListaRegione::GestisciElementoLista(int row, CRegioneSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_NOME);
    else
        m_List.SetItemText(row, 0, rs.m_NOME);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CDlgListaRegione::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CRegioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (!rs.IsEOF())
            GestisciElementoLista(row, rs, insert);
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
}

void CDlgListaRegione::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CRegioneSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("Nome");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
    m_List.SetSortedColumn(0, 1);
}

void CDlgListaRegione::OnEventNew() {
    CDlgRegione form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (form.DoModal() != IDOK)
        return;
    GestisciElementoLista(0, form.GetId(), true);
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

void CDlgListaRegione::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgRegione form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() != IDOK)
        return;
    GestisciElementoLista(row, form.GetId(), false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaRegione::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgRegione form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
}

void CDlgListaRegione::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        CRegioneSet rs(GetDatabase());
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

void CDlgListaRegione::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 0);
}
