/*
 * Lists the dispensers of the selected company and depot with their current reading, and opens
 * CDlgErogatore on them or returns the code of one. Rows come from the joined
 * CErogatoreCompletoSet, and deletion goes through CErogatoreSet. The base templates run the
 * queries and call back into GestisciElementoLista, which alone decides what a row shows. Only the
 * code survives a selection, in m_strId.
 */
#include "fuel/masters/CDlgListaErogatore.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ImageStrip.h"
#include "controls/ListViewTypes.h"
#include "dblib/Decimal.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "fuel/CErogatoreCompletoSet.h"
#include "fuel/CErogatoreSet.h"
#include "fuel/masters/CDlgErogatore.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNCREATE(CDlgListaErogatore, CFuelSiteListDialog)

CDlgListaErogatore::CDlgListaErogatore(QWidget* parent, CDatabase* database)
    : CFuelSiteListDialog(IDD, IDC_LEROG_SOCIETA, IDC_LEROG_DEPOSITO, CFuelSiteSelectors::eStreetOrder,
                          QStringLiteral(" SOC_ID = ? AND DEP_ID = ?"), parent, database) {
    setWindowTitle(QStringLiteral("erogatore/erogatori/un"));
}

// Moving a column means changing the indexes in GestisciElementoLista too, and column 0 must stay
// the code because OnEventSelect reads it from there.
void CDlgListaErogatore::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 170, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    // The reading is declared as a decimal column and right aligned, unlike the text columns
    // around it.
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Lettura Corrente"), 120, LVCFMT_RIGHT,
                                          CDorvoListColumnInfo::eDecimal, 0, 0);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Società"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Deposito"), 150, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaErogatore::OnEventPreLoad() {
    m_List.RowImageList() = LoadImageStrip(IDB_EROGATORI, 16, 16);
    CFuelSiteListDialog::OnEventPreLoad();
}

// Serves both a new row and the refresh of one already shown; only the way the code gets into
// column 0 differs.
void CDlgListaErogatore::GestisciElementoLista(int row, CErogatoreCompletoSet& rs, bool insert) {
    if (insert)
        m_List.InsertItem(row, rs.m_EROG_ID, 0);
    else
        m_List.SetItemText(row, 0, rs.m_EROG_ID);
    m_List.SetItemText(row, 1, rs.m_EROG_DESCRIZIONE);
    // The stored text is trimmed and parsed, then written without decimals to suit the column: a
    // reading of 12345.2 appears as a whole number here, while the form uses the configured
    // quantity precision.
    m_List.SetItemText(row, 2,
                       Decimal(rs.m_EROG_LETTURA_CORRENTE.trimmed(), 127).ToRoundedString(0, 127, false));
    m_List.SetItemText(row, 3, rs.m_SOC_NOME);
    m_List.SetItemText(row, 4,
                       CFuelSiteSelectors::DepotText(CFuelSiteSelectors::eStreetOrder, rs.m_DEP_NOMETIPOSEDE,
                                                     rs.m_DEP_NOMEZONAPOSTALE, rs.m_DEP_VIA,
                                                     rs.m_DEP_SIGLAPROVINCIA));
}

// Reads a single dispenser by company, depot and code, the same three values the form uses to find
// its record. The result tells the base whether the read succeeded, as LeggiElementi reports it.
bool CDlgListaErogatore::GestisciElementoLista(int row, long company, long depot, const QString& code,
                                               bool insert) {
    return LeggiElementi<CErogatoreCompletoSet>(
        row, QStringLiteral("( SOC_ID = ? ) AND ( DEP_ID = ? ) AND ( EROG_ID = ? )"),
        {qlonglong(company), qlonglong(depot), code}, QString(), insert,
        [this](int r, CErogatoreCompletoSet& rs, bool i) { GestisciElementoLista(r, rs, i); });
}

// The lambda is needed to pick the overload taking a record, since GestisciElementoLista also
// exists in the form that takes a key.
void CDlgListaErogatore::OnEventLoad() {
    CaricaElementi<CErogatoreCompletoSet>(
        QStringLiteral("EROG_ID"),
        [this](int r, CErogatoreCompletoSet& rs, bool i) { GestisciElementoLista(r, rs, i); });
}

void CDlgListaErogatore::OnEventNew() {
    NuovoElemento<CDlgErogatore>();
}

// Modify and view open the same form and differ only in the operation passed, which the form
// checks to make the code read-only or to leave out the mandatory colouring.
void CDlgListaErogatore::OnEventUpdate() {
    ApriElemento<CDlgErogatore>(eOperationModify);
}

void CDlgListaErogatore::OnEventView() {
    ApriElemento<CDlgErogatore>(eOperationView);
}

void CDlgListaErogatore::OnEventDelete() {
    EliminaElemento<CErogatoreSet>();
}

// Without a selected row m_strId keeps its earlier value, which is empty until a first choice is
// made.
void CDlgListaErogatore::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
}
