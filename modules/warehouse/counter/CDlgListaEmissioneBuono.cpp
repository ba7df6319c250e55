/*
 * Shows the voucher issue rules of one company in a list and keeps the rows in step with the
 * database. OnEventLoad reads them all, while OnEventNew and OnEventUpdate hand the saved ID to
 * Riga, which reads that single rule again; both paths write through the same Scrivi. The rule's
 * ID travels in the item data of column 0, and update, view and delete take it from there. The
 * company is fixed at construction and limits both queries and the delete.
 */
#include "warehouse/counter/CDlgListaEmissioneBuono.h"

#include "controls/ListViewTypes.h"
#include "core/CConfigReader.h"
#include "core/CLoggedUser.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CDomainEmissioneBuono.h"
#include "warehouse/CEmissioneBuonoCompletaSet.h"
#include "warehouse/counter/CDlgEmissioneBuono.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaEmissioneBuono, CDorvoListDialog)

namespace lista_emissione_buono {

// Writes the recordset's current record into a row, so rs must stand on a record. With insert the
// row is created from the start date; without it the cells of the existing row are overwritten.
void Scrivi(CDorvoListCtrl& list, int row, const CEmissioneBuonoCompletaSet& rs, int precisione,
            bool insert) {
    // Day first, so 5 March 2024 shows as 05/03/2024.
    const QString inizio = rs.m_DATA_INIZIO.Format(QStringLiteral("%d/%m/%Y"));
    if (insert)
        list.InsertItem(row, inizio);
    else
        list.SetItemText(row, 0, inizio);
    // OnEventUpdate, OnEventView and OnEventDelete read the ID back from this cell; it passes
    // through a DWORD, so it must fit in 32 bits.
    list.SetItemData(row, 0, DWORD(rs.m_ID));
    list.SetItemText(row, 1, rs.m_DATA_FINE.Format(QStringLiteral("%d/%m/%Y")));
    list.SetItemText(row, 2, CDomainEmissioneBuono::GetStrTipoBuonoSconto(rs.m_F_TIPO));
    list.SetItemText(row, 3,
                     Decimal(rs.m_IMPORTO_SOGLIA.trimmed(), 127).ToRoundedString(precisione, 127, false));
    list.SetItemText(row, 4, rs.m_TESTO1);
}

} // namespace lista_emissione_buono

CDlgListaEmissioneBuono::CDlgListaEmissioneBuono(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_idSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    SetOperation(eOperationList);
    setWindowTitle(QStringLiteral("emissione buono/emissioni buoni/un"));
    bool ok = false;
    // Decimals for the threshold amount. A parameter that does not parse as a whole number gives
    // 2.
    m_nPrecisioneTotali = CConfigReader::GetParam(database, QStringLiteral("precisione/totali")).toInt(&ok);
    if (!ok)
        m_nPrecisioneTotali = 2;
    auto* layout = new QVBoxLayout(this);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
}

void CDlgListaEmissioneBuono::OnEventInsertColumns() {
    GeographyUi::InsertColumn(m_List, 0, QStringLiteral("Data d'inizio"), 100, LVCFMT_LEFT, 1);
    GeographyUi::InsertColumn(m_List, 1, QStringLiteral("Data di fine"), 100, LVCFMT_LEFT, 1);
    GeographyUi::InsertColumn(m_List, 2, QStringLiteral("Tipo"), 100, LVCFMT_LEFT, 1);
    GeographyUi::InsertColumn(m_List, 3, QStringLiteral("Importo min."), 110, LVCFMT_RIGHT, 11);
    GeographyUi::InsertColumn(m_List, 4, QStringLiteral("Riga 1"), 220, LVCFMT_LEFT, 1);
}

void CDlgListaEmissioneBuono::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CEmissioneBuonoCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("SOCIETA_ID = ?");
        rs.setFilterParams({qlonglong(m_idSocieta)});
        // The ID settles the order of rules that start on the same day.
        rs.m_strSort = QStringLiteral("DATA_INIZIO, ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i)
            lista_emissione_buono::Scrivi(m_List, i, rs, m_nPrecisioneTotali, true);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// A rule that is found is written into the row. One missing on an update takes its row out of the
// list, and one missing on an insert leaves the list as it was.
void CDlgListaEmissioneBuono::Riga(int row, long id, bool insert) {
    try {
        CEmissioneBuonoCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ? AND SOCIETA_ID = ?");
        rs.setFilterParams({qlonglong(id), qlonglong(m_idSocieta)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            lista_emissione_buono::Scrivi(m_List, row, rs, m_nPrecisioneTotali, insert);
        else if (!insert)
            m_List.DeleteItem(row);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgListaEmissioneBuono::OnEventNew() {
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetIdSocieta(m_idSocieta);
    if (dlg.DoModal() != IDOK)
        return;
    // The row goes to the end whatever its start date; the next OnEventLoad puts it in date order.
    Riga(m_List.GetItemCount(), dlg.GetId(), true);
}

void CDlgListaEmissioneBuono::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_idSocieta);
    if (dlg.DoModal() == IDOK)
        Riga(row, dlg.GetId(), false);
}

void CDlgListaEmissioneBuono::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_idSocieta);
    dlg.DoModal();
}

void CDlgListaEmissioneBuono::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // No is the default button, so Enter pressed by habit keeps the rule.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM EMISSIONE_BUONO WHERE ID = ? AND ID_SOCIETA = ?"),
            {qlonglong(m_List.GetItemData(row, 0)), qlonglong(m_idSocieta)});
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // Reached only after the statement ran without an exception; on an error the row stays in
    // view.
    m_List.DeleteItem(row);
}
