/*
 * Lists the price formulas of one type and lets the user add, change, copy, view, delete or choose
 * one. OnEventPreLoad fills the type combo and selects the caller's type, then OnEventLoad takes
 * the type back from the combo and reads the matching formulas. A row keeps the formula's ID as
 * item data of column 0, and the other handlers find the record through it. After a form closes
 * with OK, GestisciElementoLista reads that one record again instead of reloading the list.
 * OnEventSelect copies the selected row into the members that the getters return.
 */
#include "partners/tables/CDlgListaFormula.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CFormulaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgFormula.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaFormula, CDorvoListDialog)

namespace {

// The formulas of a type; those without one are listed under the first item (0).
QString filtroTipo(long tipo) {
    // Both texts hold one placeholder, so OnEventLoad can bind the type once whichever is chosen:
    // 3 gives ID_TIPO_FORMULA = 3, and 0 gives the rows with NULL or a value up to 0.
    return tipo > 0 ? QStringLiteral("ID_TIPO_FORMULA = ?")
                    : QStringLiteral("(ID_TIPO_FORMULA IS NULL OR ID_TIPO_FORMULA <= ?)");
}

} // namespace

CDlgListaFormula::CDlgListaFormula() : CDorvoListDialog(5483, nullptr, nullptr) {
    Build();
}

CDlgListaFormula::CDlgListaFormula(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(5483, parent, database) {
    Build();
}

CDlgListaFormula::~CDlgListaFormula() = default;

void CDlgListaFormula::Build() {
    SetOperation(eOperationSelect);
    m_bCopyEnabled = true;
    setWindowTitle(QStringLiteral("formula/formule/una"));
    auto* layout = new QVBoxLayout(this);
    auto* tipo = new QFormLayout;
    m_comboTipo = new QComboBox(this);
    tipo->addRow(QStringLiteral("Tipo"), m_comboTipo);
    layout->addLayout(tipo);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaFormula::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Formula"), 250, LVCFMT_LEFT, T::eText);
}

void CDlgListaFormula::OnEventPreLoad() {
    try {
        CDlgFormula::FillTipiFormula(m_comboTipo, GetDatabase());
    } catch (const CDBException& e) {
        // A failed read of the types is reported and loading goes on, so the combo may be left
        // without items; TipoCorrente then answers 0.
        AfxMessageBox(e);
    }
    CDlgFormula::SelectTipoFormula(m_comboTipo, m_lTipoFormula);
}

void CDlgListaFormula::OnEventPostLoad() {
    // The type is locked by default, so a caller that wants the user to switch type must call
    // LockTipoFormula(false) before the dialog opens.
    if (m_bLockTipoFormula) {
        m_comboTipo->setEnabled(false);
        m_comboTipo->setFocusPolicy(Qt::NoFocus);
    }
}

long CDlgListaFormula::TipoCorrente() const {
    return m_comboTipo->currentIndex() < 0 ? 0 : long(m_comboTipo->currentData().toLongLong());
}

void CDlgListaFormula::OnEventLoad() {
    PricingUi::CBusyCursor busy;
    // Build connects nothing to the combo, so a new choice of type changes the rows only when this
    // runs again.
    m_lTipoFormula = TipoCorrente();
    m_List.DeleteAllItems();
    try {
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = filtroTipo(m_lTipoFormula);
        rs.addFilterParam(qlonglong(m_lTipoFormula));
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_DESCRIZIONE);
            m_List.SetItemText(row, 1, rs.m_FORMULA);
            m_List.SetItemData(row, 0, DWORD(rs.m_ID));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Besides a missing record, a database error also gives false, after its message. The list is
// touched only once the record has been found.
bool CDlgListaFormula::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (rs.IsEOF())
            return false;
        if (insert)
            row = m_List.InsertItem(row, rs.m_DESCRIZIONE);
        else
            m_List.SetItemText(row, 0, rs.m_DESCRIZIONE);
        m_List.SetItemText(row, 1, rs.m_FORMULA);
        m_List.SetItemData(row, 0, DWORD(rs.m_ID));
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

long CDlgListaFormula::RunForm(EDorvoWindowOperation operation, long id, long tipo) {
    CDlgFormula form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    form.SetTipoFormula(tipo);
    form.LockTipoFormula(m_bLockTipoFormula);
    // -1 lets the callers' test id > 0 skip the row update after a cancel.
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

void CDlgListaFormula::OnEventNew() {
    // Takes the type from the combo again, as the user may have changed it since the last load;
    // the form is given that type.
    m_lTipoFormula = TipoCorrente();
    const long id = RunForm(eOperationInsert, -1, m_lTipoFormula);
    if (id > 0 && GestisciElementoLista(0, id, true))
        PricingUi::SelectOnly(m_List, 0);
}

void CDlgListaFormula::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = RunForm(eOperationModify, long(m_List.GetItemData(row, 0)), m_lTipoFormula);
    if (id > 0 && GestisciElementoLista(row, id, false))
        PricingUi::SelectOnly(m_List, row);
}

void CDlgListaFormula::OnEventCopy() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        ShowSelectRowMessage();
        return;
    }
    // The source's ID goes to the form with eOperationNew; the ID that comes back is put in a new
    // row at the top, and the source row is left alone.
    const long id = RunForm(eOperationNew, long(m_List.GetItemData(row, 0)), m_lTipoFormula);
    if (id > 0 && GestisciElementoLista(0, id, true))
        PricingUi::SelectOnly(m_List, 0);
}

void CDlgListaFormula::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        RunForm(eOperationView, long(m_List.GetItemData(row, 0)), m_lTipoFormula);
}

void CDlgListaFormula::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString descrizione = m_List.GetItemText(row, 0);
    // The second button, No, is the default, so a plain Enter does not delete.
    if (AfxMessageBox(QStringLiteral("Eliminare la formula <%1>?").arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    try {
        // Articles priced by the formula keep it: the formula stays until none uses it.
        const QStringList articoli =
            PricingUi::UsedBy(GetDatabase(), "SELECT ID || ' - ' || COALESCE(DESCRIZIONE, '') FROM ARTICOLO",
                              QStringLiteral("ID_FORMULA_PREZZO_VENDITA = ? OR ID_FORMULA_COSTO_NETTO = ?"),
                              {qlonglong(id), qlonglong(id)}, QStringLiteral("ID"));
        // Tested before the delete: one article that names the formula in either column is enough
        // to stop here, with both the record and the row kept.
        if (!articoli.isEmpty()) {
            AfxMessageBox(PricingUi::UsedByMessage(QStringLiteral("la formula <%1>").arg(descrizione),
                                                   QStringLiteral("gli articoli"), articoli),
                          MB_ICONEXCLAMATION);
            return;
        }
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (!rs.IsEOF())
            rs.Delete();
        // Gone already or now: the row goes.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaFormula::OnEventSelect() {
    // Cleared first, so that without a selection the getters give -1 and empty texts, not an
    // earlier choice.
    m_lId = -1;
    m_strDescrizione.clear();
    m_strFormula.clear();
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 0);
    m_strFormula = m_List.GetItemText(row, 1);
}
