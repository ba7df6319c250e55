/*
 * Wraps a CSocietaEditor in a window with OK and Cancel: the editor lays out the fields, and the
 * form events are passed on to it, with m_lId naming the company.
 */
#include "partners/people/CDlgSocieta.h"

#include "framework/dialogs/ButtonRows.h"
#include "partners/people/CSocietaEditor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSocieta, CDorvoFormDialog)

CDlgSocieta::CDlgSocieta(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5484, parent, database), m_pEditor(std::make_unique<CSocietaEditor>(this)) {
    setWindowTitle(QStringLiteral("società"));
    auto* layout = new QVBoxLayout(this);
    m_pEditor->Build(layout);
    ButtonRows::AddOkCancel(this, layout);
}

// Defined here, where CSocietaEditor is a complete type: the unique_ptr cannot delete it with only
// the header's forward declaration.
CDlgSocieta::~CDlgSocieta() = default;

bool CDlgSocieta::OnEventPreLoad() {
    m_pEditor->PreLoad();
    return true;
}

bool CDlgSocieta::OnEventLoad() {
    return m_pEditor->Load(m_lId);
}

void CDlgSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    m_pEditor->Exchange(pDX);
}

bool CDlgSocieta::OnEventCheckFields() {
    return m_pEditor->CheckFields();
}

bool CDlgSocieta::OnEventNew() {
    return m_pEditor->SaveNew(m_lId);
}

bool CDlgSocieta::OnEventUpdate() {
    return m_pEditor->SaveUpdate(m_lId);
}
