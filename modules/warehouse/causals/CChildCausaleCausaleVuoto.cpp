/*
 * Holds the id of a linked container causal and shows its description in a read-only style field.
 * The id is the value that counts; the description is looked up from it on loading and after each
 * pick. The pick list is obtained through an application action, so this page does not depend on
 * the list's class. Clearing puts the id back to -1.
 */
#include "warehouse/causals/CChildCausaleCausaleVuoto.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CChildCausaleCausaleVuoto, CDorvoChildDialog)

CChildCausaleCausaleVuoto::CChildCausaleCausaleVuoto(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    m_editDescrizione = FormFields::NewEdit(this, 0, false, true);
    m_btnScegli = FormFields::NewPickButton(this);
    m_btnCancella = new QPushButton(QStringLiteral("X"), this);
    m_btnCancella->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_editDescrizione, 1);
    row->addWidget(m_btnScegli);
    row->addWidget(m_btnCancella);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Causale vuoti"), row);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(m_btnScegli, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnScegli(); }));
    connect(m_btnCancella, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnCancella(); }));
}

CChildCausaleCausaleVuoto::~CChildCausaleCausaleVuoto() = default;

void CChildCausaleCausaleVuoto::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

// Clears the text first, so an id below 1, a missing row or a database error leaves an empty
// description and not that of the previous causal.
void CChildCausaleCausaleVuoto::LeggiDescrizione() {
    m_strDescrizione.clear();
    if (m_lId < 1)
        return;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lId)});
        rs.Open("SELECT DESCRIZIONE FROM CAUSALE_VUOTO WHERE ID = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF())
            m_strDescrizione = rs.GetString(0);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Fills only the member; DoDataExchange carries it to the edit field. A read error has already
// been shown by then and does not stop the loading.
bool CChildCausaleCausaleVuoto::OnEventLoad() {
    LeggiDescrizione();
    return true;
}

void CChildCausaleCausaleVuoto::OnScegli() {
    const CDorvoActionString action(QStringLiteral("?module=magazzino&action=listacausalevuoto"));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    std::unique_ptr<CDorvoWindow<CDialog>> list;
    // The action is looked up before the window is requested; when there is none, list stays null
    // and the user gets the "not available" message. The unique_ptr owns the window and deletes it
    // on every return path.
    if (app->GetModule()->GetAction(action))
        list.reset(app->GetObjecAsWindow<CDorvoWindow<CDialog>>(action));
    if (!list) {
        AfxMessageBox(TestoFunzioneNonDisponibile(),
                      MB_ICONINFORMATION);
        return;
    }
    // The database and the select operation must be set before DoModal, which runs the list until
    // the user closes it.
    list->SetDatabase(GetDatabase());
    list->SetOperation(eOperationSelect);
    if (list->DoModal() != IDOK)
        return;
    // The answer comes back as a named property, as the list's concrete type is unknown here. An
    // id below 1 counts as no choice and keeps the current link.
    const long id = list->GetVirtualPropertyAsLong(QStringLiteral("idCausaleVuoto"));
    if (id < 1)
        return;
    m_lId = id;
    LeggiDescrizione();
    // The edit is written directly because this handler runs no data exchange; without it the old
    // description would stay on screen.
    m_editDescrizione->setText(m_strDescrizione);
}

void CChildCausaleCausaleVuoto::OnCancella() {
    m_lId = -1;
    m_strDescrizione.clear();
    m_editDescrizione->clear();
}
