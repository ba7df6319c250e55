/*
 * Lists the size scales by description, with their code in column 0 and their description in
 * column 1. The code in column 0 is the key for everything else: changing, viewing and deleting
 * read it from the chosen row and pass it to CDlgScalaTaglie or to the DELETE. After the form
 * closes with OK, an added scale is read back from the database, while a changed one only has its
 * description rewritten. Choosing a row copies both cells to the members that the caller reads.
 */
#include "warehouse/fashion/CDlgListaScaleTaglie.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/CScalaTaglieSet.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"
#include "warehouse/fashion/FashionListUi.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaScaleTaglie, CDorvoListDialog)

CDlgListaScaleTaglie::CDlgListaScaleTaglie(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("scala taglie/scale taglie/una"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaScaleTaglie::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 70, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 350, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaScaleTaglie::OnEventLoad() {
    ListRowsUi::Load(m_List, 1, [this] {
        CScalaTaglieSet set(GetDatabase());
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Rows are inserted at the position in which they are read, so the list starts in the
        // order of the query's sort.
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            m_List.InsertItem(i, set.m_ID);
            m_List.SetItemText(i, 1, set.m_DESCRIZIONE);
        }
        set.Close();
    });
}

void CDlgListaScaleTaglie::OnEventNew() {
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (form.DoModal() != IDOK)
        return;
    ListRowsUi::ShowInserted(m_List, [&] {
        CScalaTaglieSet set(GetDatabase());
        // The code typed in the form finds the stored scale, which goes in at row 0. If nothing is
        // found, the list gets no new row.
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({form.GetId()});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_List.InsertItem(0, set.m_ID);
            m_List.SetItemText(0, 1, set.m_DESCRIZIONE);
        }
        set.Close();
    });
}

void CDlgListaScaleTaglie::OnEventUpdate() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(m_List.GetItemText(row, 0));
    // Only the description can differ after a change, because CDlgScalaTaglie makes the code
    // read-only in this operation.
    if (form.DoModal() == IDOK)
        m_List.SetItemText(row, 1, form.GetDescrizione());
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaScaleTaglie::OnEventView() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgScalaTaglie form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(m_List.GetItemText(row, 0));
    form.DoModal();
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaScaleTaglie::OnEventDelete() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    // The same code fills the question and the statement's parameter, so the scale named to the
    // user is the one deleted.
    FashionListUi::DeleteRow(this, GetDatabase(), m_List, row,
                             QStringLiteral("Eliminare l'elemento con codice %1?").arg(id),
                             QStringLiteral("DELETE FROM SCALA_TAGLIA WHERE ID = ?"), {id});
}

void CDlgListaScaleTaglie::OnEventSelect() {
    // With no row selected the members keep their earlier values.
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}
