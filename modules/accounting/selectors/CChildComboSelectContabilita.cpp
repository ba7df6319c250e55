/*
 * Provides combo selectors for accounting records, most of them limited to one chart of accounts.
 * The chart id kept in CChildComboSelectPerPiano feeds both the WHERE text of the combo's own
 * query and the list dialog opened by a click, so the two offer records of the same chart. Setting
 * the id does not reload anything; the owner calls Load afterwards. The constructors of the
 * derived selectors only describe table, key, sort order and columns, and the registration types
 * are filled from constants instead of a table.
 */
#include "accounting/selectors/CChildComboSelectContabilita.h"

#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "accounting/ledger/CDlgListaCausaleContabilita.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "partners/partners/ComboSelectPicker.h"

// The common base gets runtime type information only, while the concrete selectors can also be
// created from their runtime class, which requires a constructor callable without arguments.
IMPLEMENT_DYNAMIC(CChildComboSelectPerPiano, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectContoDiMastro, CChildComboSelectPerPiano)
IMPLEMENT_DYNCREATE(CChildComboSelectCausaleContabilita, CChildComboSelectPerPiano)
IMPLEMENT_DYNCREATE(CChildComboSelectRaggruppamentoContoMastro, CChildComboSelectPerPiano)
IMPLEMENT_DYNCREATE(CChildComboSelectStatoPianoDeiConti, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectTipoRegistrazioneContabile, CDorvoAutoChildComboSelect)

CChildComboSelectPerPiano::CChildComboSelectPerPiano(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {}

// The pointer is untyped, so the caller must pass the address of a long; any other type would be
// misread. The number is copied at once. A null value or another name leaves the chart unchanged.
void CChildComboSelectPerPiano::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("idPianoDeiConti"))
        m_lIdPianoDeiConti = *static_cast<const long*>(value);
}

// For chart 10 this gives ( ID_PIANO_DEI_CONTI = 10 ). The id is read when the condition is built,
// so the latest SetIdPianoDeiConti counts.
QString CChildComboSelectPerPiano::OnEventQueryWhere() {
    // A number of our own: nothing from outside reaches the text.
    return QStringLiteral(" ( ID_PIANO_DEI_CONTI = %1 ) ").arg(m_lIdPianoDeiConti);
}

CChildComboSelectContoDiMastro::CChildComboSelectContoDiMastro(QWidget* parent, CDatabase* database)
    : CChildComboSelectPerPiano(parent, database) {
    SetTableName(QStringLiteral("CONTO_DI_MASTRO"));
    SetDataColumnName(QStringLiteral("ID"));
    // The rows are sorted by name although the code is the first column; the code only orders
    // accounts of equal name.
    SetTableSort(QStringLiteral("DENOMINAZIONE, CODICE"));
    AddColumn(80, CDorvoAutoComboBox::alignLeft, QStringLiteral("CODICE"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DENOMINAZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaContoDiMastro));
}

// Hands the chart to the dialog before the choice is made. Without it the user could pick an
// account that the combo's own filter leaves out.
void CChildComboSelectContoDiMastro::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaContoDiMastro>(
        *this, [this](CDlgListaContoDiMastro& dialog) { dialog.SetIdPianoDeiConti(m_lIdPianoDeiConti); });
}

CChildComboSelectCausaleContabilita::CChildComboSelectCausaleContabilita(QWidget* parent, CDatabase* database)
    : CChildComboSelectPerPiano(parent, database) {
    SetTableName(QStringLiteral("CAUSALE_CONTABILITA"));
    SetDataColumnName(QStringLiteral("ID"));
    // Unlike the accounts and groupings, causals are ordered by code alone.
    SetTableSort(QStringLiteral("CODICE"));
    AddColumn(50, CDorvoAutoComboBox::alignLeft, QStringLiteral("CODICE"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaCausaleContabilita));
}

// Same arrangement as for the accounts: the list dialog is narrowed to m_lIdPianoDeiConti, so a
// picked causal also belongs to what the combo can hold.
void CChildComboSelectCausaleContabilita::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaCausaleContabilita>(*this, [this](CDlgListaCausaleContabilita& dialog) {
        dialog.SetIdPianoDeiConti(m_lIdPianoDeiConti);
    });
}

CChildComboSelectRaggruppamentoContoMastro::CChildComboSelectRaggruppamentoContoMastro(QWidget* parent,
                                                                                       CDatabase* database)
    : CChildComboSelectPerPiano(parent, database) {
    SetTableName(QStringLiteral("RAGGRUPPAMENTO_CONTO_MASTRO"));
    SetDataColumnName(QStringLiteral("ID"));
    SetTableSort(QStringLiteral("DENOMINAZIONE, CODICE"));
    AddColumn(80, CDorvoAutoComboBox::alignLeft, QStringLiteral("CODICE"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DENOMINAZIONE"));
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaRaggruppamentoContoMastro));
}

void CChildComboSelectRaggruppamentoContoMastro::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaRaggruppamentoContoMastro>(
        *this, [this](CDlgListaRaggruppamentoContoMastro& dialog) {
            // The lambda reads the member when it runs, so the dialog follows the chart set last.
            dialog.SetIdPianoDeiConti(m_lIdPianoDeiConti);
        });
}

// The states do not depend on a chart, hence the direct base class: no chart condition is added
// and no list dialog is set.
CChildComboSelectStatoPianoDeiConti::CChildComboSelectStatoPianoDeiConti(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SetTableName(QStringLiteral("STATO_PIANO_DEI_CONTI"));
    SetDataColumnName(QStringLiteral("ID"));
    SetTableSort(QStringLiteral("DESCRIZIONE"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
}

CChildComboSelectTipoRegistrazioneContabile::CChildComboSelectTipoRegistrazioneContabile(QWidget* parent,
                                                                                         CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    // The column has no database name because its texts come from Load and not from a query.
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QString());
}

// The content is cleared first, so repeated loads do not pile up entries. The id is attached at
// the index returned by AddString, since a null item may already occupy the first place.
// EXTRACONTABILE carries 0, so zero is a real choice here, and a test such as id > 0, fit for
// table keys, would lose it.
bool CChildComboSelectTipoRegistrazioneContabile::Load() {
    CDorvoAutoComboBox* combo = GetComboBox();
    combo->ResetContent();
    combo->InsertNullItem();
    for (const auto& [text, id] : {std::pair{"CONTABILE", 1}, std::pair{"EXTRACONTABILE", 0}}) {
        const int index = combo->AddString(QString::fromLatin1(text));
        combo->SetItemData(index, DWORD(id));
    }
    return true;
}

// Goes straight to the constant entries, bypassing the base class's loading, as there is no table
// to query.
bool CChildComboSelectTipoRegistrazioneContabile::OnEventLoad() {
    return Load();
}
