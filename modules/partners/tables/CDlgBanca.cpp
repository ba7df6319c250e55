/*
 * Builds two small record forms by hand, one for a bank and one for a bank branch, and binds their
 * edits to the fields of the recordset each constructor names. The widgets are created in Build(),
 * which each constructor calls, and DoDataExchange then moves values between them and the
 * recordset reached through Set(). The branch form also holds a bank selector and can be given its
 * bank beforehand through the "idBanca" property, which is applied again after the load of a new
 * record.
 */
#include "partners/tables/CDlgBanca.h"

#include "core/CBancaAgenziaSet.h"
#include "core/CBancaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgBanca, CDorvoAutoFormDialog)
IMPLEMENT_DYNCREATE(CDlgBancaAgenzia, CDorvoAutoFormDialog)

namespace {

// An edit that takes at most five digits (ABI, CAB).
QLineEdit* NewCodeEdit(QWidget* parent) {
    QLineEdit* edit = FormFields::NewEdit(parent, 5, false);
    // The pattern also accepts fewer digits and an empty text, so "123" passes as typed and is not
    // padded to five. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    return edit;
}

} // namespace

// --- CDlgBanca -------------------------------------------------------------------------

CDlgBanca::CDlgBanca() : CDorvoAutoFormDialog(IDD, nullptr, nullptr, RUNTIME_CLASS(CBancaSet)) {
    Build();
}

CDlgBanca::CDlgBanca(QWidget* parent, CDatabase* database)
    : CDorvoAutoFormDialog(IDD, parent, database, RUNTIME_CLASS(CBancaSet)) {
    Build();
}

void CDlgBanca::Build() {
    setWindowTitle(QStringLiteral("banca"));
    m_editABI = NewCodeEdit(this);
    m_editDescrizione = FormFields::NewEdit(this, 200, true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ABI"), m_editABI);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

CBancaSet& CDlgBanca::Set() {
    // The cast holds because both constructors pass CBancaSet as the recordset class; change the
    // two together.
    return *static_cast<CBancaSet*>(GetRecordset());
}

void CDlgBanca::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoFormDialog::DoDataExchange(pDX);
    DDX_DatabaseGenerator(pDX, QStringLiteral("GET_ID_BANCA"), QStringLiteral("ID"), Set().m_ID);
    DDX_Text(pDX, m_editABI, Set().m_ABI);
    DDX_Text(pDX, m_editDescrizione, Set().m_DESCRIZIONE);
}

// --- CDlgBancaAgenzia ------------------------------------------------------------------

CDlgBancaAgenzia::CDlgBancaAgenzia()
    : CDorvoAutoFormDialog(IDD, nullptr, nullptr, RUNTIME_CLASS(CBancaAgenziaSet)) {
    Build();
}

CDlgBancaAgenzia::CDlgBancaAgenzia(QWidget* parent, CDatabase* database)
    : CDorvoAutoFormDialog(IDD, parent, database, RUNTIME_CLASS(CBancaAgenziaSet)), m_selBanca(nullptr, database) {
    Build();
}

CDlgBancaAgenzia::~CDlgBancaAgenzia() = default;

void CDlgBancaAgenzia::Build() {
    setWindowTitle(QStringLiteral("agenzia bancaria"));
    m_placeholderBanca = new QLabel(this);
    // The label carries the same ID that DoDataExchange passes to DDX_DorvoAutoChildSelect, which
    // is how the selector is matched to its place in the form.
    CDialogItem::SetID(m_placeholderBanca, IDC_BANCA);
    m_editCAB = NewCodeEdit(this);
    m_editDescrizione = FormFields::NewEdit(this, 252, true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banca"), m_placeholderBanca);
    form->addRow(QStringLiteral("CAB"), m_editCAB);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

CBancaAgenziaSet& CDlgBancaAgenzia::Set() {
    return *static_cast<CBancaAgenziaSet*>(GetRecordset());
}

void* CDlgBancaAgenzia::GetVirtualProperty(const QString& name) {
    // The caller gets the address of the recordset's own field, not a copy, so it must not outlive
    // the recordset.
    if (name == QLatin1String("idBanca"))
        return &Set().m_ID_BANCA;
    return CDorvoAutoFormDialog::GetVirtualProperty(name);
}

void CDlgBancaAgenzia::SetVirtualProperty(const QString& name, void* value) {
    if (!value || name != QLatin1String("idBanca")) {
        CDorvoAutoFormDialog::SetVirtualProperty(name, value);
        return;
    }
    // The number is copied at once into the form as well as into the recordset, because the load
    // can replace the recordset's value. A separate flag tells a preset of 0 from no preset.
    m_lIdBancaPreset = *static_cast<const long*>(value);
    m_bPreset = true;
    Set().m_ID_BANCA = m_lIdBancaPreset;
}

// For an existing record the preset is not applied again here, so the bank read from the row
// stands.
bool CDlgBancaAgenzia::OnEventOtherLoad() {
    // A new branch starts on the bank it was given (the load found no row to read).
    if (m_bPreset && (GetOperation() == eOperationInsert || GetOperation() == eOperationNew))
        Set().m_ID_BANCA = m_lIdBancaPreset;
    return true;
}

void CDlgBancaAgenzia::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoFormDialog::DoDataExchange(pDX);
    DDX_DatabaseGenerator(pDX, QStringLiteral("GET_ID_BANCA_AGENZIA"), QStringLiteral("ID"), Set().m_ID);
    DDX_DorvoAutoChildSelect(pDX, m_selBanca, Set().m_ID_BANCA, IDC_BANCA);
    DDX_Text(pDX, m_editCAB, Set().m_CAB);
    DDX_Text(pDX, m_editDescrizione, Set().m_DESCRIZIONE);
}
