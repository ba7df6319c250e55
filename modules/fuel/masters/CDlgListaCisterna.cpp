/*
 * Lists the tanks of the selected company and depot and opens CDlgCisterna on them, or returns one
 * to the caller. Rows are read from the joined CCisternaCompletaSet, while deletion goes through
 * CCisternaSet. The full load and the re-reading of a single row both end in the same
 * GestisciElementoLista overload, so a row looks the same whichever way it was filled. A selection
 * is copied into m_strId and m_strDescrizione, which callers read after the dialog closes.
 */
#include "fuel/masters/CDlgListaCisterna.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ImageStrip.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "fuel/CCisternaCompletaSet.h"
#include "fuel/CCisternaSet.h"
#include "fuel/masters/CDlgCisterna.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNCREATE(CDlgListaCisterna, CFuelSiteListDialog)

CDlgListaCisterna::CDlgListaCisterna(QWidget* parent, CDatabase* database)
    : CFuelSiteListDialog(IDD, IDC_LCIST_SOCIETA, IDC_LCIST_DEPOSITO, CFuelSiteSelectors::eProvinceOrder,
                          QStringLiteral(" SOC_ID = ? AND DEP_ID = ?"), parent, database) {
    setWindowTitle(QStringLiteral("cisterna/cisterne/una"));
}

// The column positions are a contract: GestisciElementoLista writes by these indexes, and
// OnEventSelect reads code and description back from 0 and 1.
void CDlgListaCisterna::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 170, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Società"), 170, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Deposito"), 170, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaCisterna::OnEventPreLoad() {
    m_List.RowImageList() = LoadImageStrip(IDB_CISTERNE, 16, 16);
    CFuelSiteListDialog::OnEventPreLoad();
}

// Inserting creates the row together with its code; otherwise the existing row gets its code
// rewritten. The other columns are then set the same way in both cases.
void CDlgListaCisterna::GestisciElementoLista(int row, CCisternaCompletaSet& rs, bool insert) {
    if (insert)
        m_List.InsertItem(row, rs.m_CIST_ID, 2);
    else
        m_List.SetItemText(row, 0, rs.m_CIST_ID);
    m_List.SetItemText(row, 1, rs.m_CIST_DESCRIZIONE);
    m_List.SetItemText(row, 2, rs.m_SOC_NOME);
    // The row text uses the street order, although the selectors of this dialog were built with
    // the province order.
    m_List.SetItemText(row, 3,
                       CFuelSiteSelectors::DepotText(CFuelSiteSelectors::eStreetOrder, rs.m_DEP_NOMETIPOSEDE,
                                                     rs.m_DEP_NOMEZONAPOSTALE, rs.m_DEP_VIA,
                                                     rs.m_DEP_SIGLAPROVINCIA));
}

// Reads one tank again by its full key. The code is matched together with company and depot, and
// the lambda passes the record on to the overload that fills the row.
bool CDlgListaCisterna::GestisciElementoLista(int row, long company, long depot, const QString& code,
                                              bool insert) {
    return LeggiElementi<CCisternaCompletaSet>(
        row, QStringLiteral("( SOC_ID = ? ) AND ( DEP_ID = ? ) AND ( CIST_ID = ? )"),
        {qlonglong(company), qlonglong(depot), code}, QString(), insert,
        [this](int r, CCisternaCompletaSet& rs, bool i) { GestisciElementoLista(r, rs, i); });
}

// CIST_ID is the only column named here; the company and depot condition was given to the base in
// the constructor.
void CDlgListaCisterna::OnEventLoad() {
    CaricaElementi<CCisternaCompletaSet>(
        QStringLiteral("CIST_ID"),
        [this](int r, CCisternaCompletaSet& rs, bool i) { GestisciElementoLista(r, rs, i); });
}

void CDlgListaCisterna::OnEventNew() {
    NuovoElemento<CDlgCisterna>();
}

void CDlgListaCisterna::OnEventUpdate() {
    ApriElemento<CDlgCisterna>(eOperationModify);
}

void CDlgListaCisterna::OnEventView() {
    ApriElemento<CDlgCisterna>(eOperationView);
}

void CDlgListaCisterna::OnEventDelete() {
    // A tank still named by a dispenser, a journal or a movement stays.
    EliminaElemento<CCisternaSet>();
}

// With no row selected the members stay as they were, so GetID is still empty if nothing was
// chosen before. CDlgErogatore tests for that before taking the tank.
void CDlgListaCisterna::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}
