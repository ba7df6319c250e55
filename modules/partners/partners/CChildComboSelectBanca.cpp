/*
 * Sets up three selectors over one base class: each constructor names the table, the key column,
 * the shown columns and the class of the list window. The branch selector adds one piece of state,
 * m_lIdBanca, which feeds both the combo's where clause and the list dialog, so the two work on
 * the same bank. The payment formula selector replaces the click handler with the shared picker
 * template.
 */
#include "partners/partners/CChildComboSelectBanca.h"

#include "core/CBancaAgenziaSet.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "partners/partners/ComboSelectPicker.h"
#include "partners/tables/CDlgListaBanca.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNCREATE(CChildComboSelectBanca, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectBancaAgenzia, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectFormulaPagamento, CDorvoAutoChildComboSelect)

CChildComboSelectBanca::CChildComboSelectBanca(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SetTableName(QStringLiteral("BANCA"));
    SetDataColumnName(QStringLiteral("ID"));
    // The order of the columns matters: GetABI reads column 0 and GetDescrizione column 1.
    AddColumn(40, CDorvoAutoComboBox::alignLeft, QStringLiteral("ABI"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaBanca));
}

CChildComboSelectBancaAgenzia::CChildComboSelectBancaAgenzia(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SetTableName(QStringLiteral("BANCA_AGENZIA_COMPLETA"));
    SetDataColumnName(QStringLiteral("ID"));
    // GetABI, GetCAB and GetDescrizione read columns 0, 1 and 2, so a column added or moved here
    // must be followed there.
    AddColumn(40, CDorvoAutoComboBox::alignLeft, QStringLiteral("ABI"));
    AddColumn(40, CDorvoAutoComboBox::alignLeft, QStringLiteral("CAB"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaBancaAgenzia));
}

// Looks the branch up by its key, so one row at most is expected; no row gives -1, the same value
// as NESSUNA_BANCA.
long CChildComboSelectBancaAgenzia::BancaDellAgenzia(CDatabase* database, long idAgenzia) {
    CBancaAgenziaSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(idAgenzia));
    rs.Open();
    return rs.IsEOF() ? -1 : rs.m_ID_BANCA;
}

// For branch 12 of bank 5, m_lIdBanca becomes 5 and the next where clause is "BANCA_ID = 5", a
// list that can hold branch 12. An id of 0 or below, a null database or a missing branch leaves
// the bank as it was.
void CChildComboSelectBancaAgenzia::SetID(long id) {
    if (id > 0 && GetDatabase()) {
        try {
            const long banca = BancaDellAgenzia(GetDatabase(), id);
            if (banca != -1)
                m_lIdBanca = banca;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    CDorvoAutoChildComboSelect::SetID(id);
}

QString CChildComboSelectBancaAgenzia::OnEventQueryWhere() {
    // With no bank chosen the clause reads "BANCA_ID = -1"; the empty list relies on no bank
    // having that id.
    return QStringLiteral("BANCA_ID = %1").arg(m_lIdBanca);
}

void CChildComboSelectBancaAgenzia::OnSetupListDialog(CDorvoAutoListDialog* dialog) {
    // Passes the address of the member, a long, as the virtual properties take their values by
    // pointer.
    dialog->SetVirtualProperty(QStringLiteral("idBanca"), &m_lIdBanca);
}

CChildComboSelectFormulaPagamento::CChildComboSelectFormulaPagamento(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SetTableName(QStringLiteral("FORMULA_PAGAMENTO"));
    SetDataColumnName(QStringLiteral("ID"));
    AddColumn(250, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    SetTableSort(QStringLiteral("DESCRIZIONE"));
    // Enables "..."; the list is opened by OnEventClickSelect.
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaFormulaPagamento));
}

void CChildComboSelectFormulaPagamento::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaFormulaPagamento>(*this, [](CDlgListaFormulaPagamento&) {});
}
