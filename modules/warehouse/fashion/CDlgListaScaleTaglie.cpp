#include "warehouse/fashion/CDlgListaScaleTaglie.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/autowindows/CBeanClass.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/CScalaTaglieSet.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaScaleTaglie, CDorvoListDialog)

CDlgListaScaleTaglie::CDlgListaScaleTaglie(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("scala taglie/scale taglie/una"));
    auto* layout = new QVBoxLayout(this);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
}

void CDlgListaScaleTaglie::OnEventInsertColumns() {
    GeographyUi::InsertColumn(m_List, 0, QStringLiteral("Codice"), 70, LVCFMT_LEFT,
                              CDorvoListColumnInfo::eText);
    GeographyUi::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 350, LVCFMT_LEFT,
                              CDorvoListColumnInfo::eText);
}

void CDlgListaScaleTaglie::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CScalaTaglieSet set(GetDatabase());
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            m_List.InsertItem(i, set.m_ID);
            m_List.SetItemText(i, 1, set.m_DESCRIZIONE);
        }
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(1, 1);
}

int CDlgListaScaleTaglie::RigaScelta() {
    const int row = GetListSelectedItem();
    if (row < 0)
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONEXCLAMATION);
    return row;
}

void CDlgListaScaleTaglie::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaScaleTaglie::OnEventNew() {
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (form.DoModal() != IDOK)
        return;
    try {
        CScalaTaglieSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({form.GetId()});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_List.InsertItem(0, set.m_ID);
            m_List.SetItemText(0, 1, set.m_DESCRIZIONE);
        }
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    SelezionaSolo(0);
    m_List.SetSortedColumn(-1, 0);
}

void CDlgListaScaleTaglie::OnEventUpdate() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(m_List.GetItemText(row, 0));
    if (form.DoModal() == IDOK)
        m_List.SetItemText(row, 1, form.GetDescrizione());
    SelezionaSolo(row);
}

void CDlgListaScaleTaglie::OnEventView() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(m_List.GetItemText(row, 0));
    form.DoModal();
    SelezionaSolo(row);
}

void CDlgListaScaleTaglie::OnEventDelete() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento con codice %1?").arg(id),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM SCALA_TAGLIA WHERE ID = ?"), {id});
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
}

void CDlgListaScaleTaglie::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}
