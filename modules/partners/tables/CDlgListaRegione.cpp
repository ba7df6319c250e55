#include "partners/tables/CDlgListaRegione.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CRegioneSet.h"
#include "partners/tables/CDlgRegione.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaRegione, CGeographyListDialog)

CDlgListaRegione::CDlgListaRegione(QWidget* parent, CDatabase* database) : CGeographyListDialog(5456, parent, database) {
    setWindowTitle(QStringLiteral("regione/regioni/una"));
    auto* layout = new QVBoxLayout(this);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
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

long CDlgListaRegione::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgRegione form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

bool CDlgListaRegione::DeleteRecord(long id) {
    CRegioneSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open();
    if (rs.IsEOF())
        return false;
    rs.Delete();
    return true;
}

void CDlgListaRegione::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 0);
}
