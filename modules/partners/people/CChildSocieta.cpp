/*
 * The pane is a thin shell around the editor it owns: the constructor has the editor build its
 * controls into the pane's layout, and the load, exchange, check and save events pass on to it,
 * with the company id where one is needed. Store picks the save by the pane's operation.
 */
#include "partners/people/CChildSocieta.h"

#include "partners/people/CSocietaEditor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildSocieta, CDorvoChildDialog)

CChildSocieta::CChildSocieta(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_pEditor(std::make_unique<CSocietaEditor>(this)) {
    auto* layout = new QVBoxLayout(this);
    m_pEditor->Build(layout);
}

CChildSocieta::~CChildSocieta() = default;

bool CChildSocieta::Store() {
    const int operation = GetOperation();
    // A pane opened for viewing counts as stored without its controls being read, so an owner that
    // stores it can go on.
    if (operation == eOperationView)
        return true;
    if (!UpdateData(TRUE) || !OnEventCheckFields())
        return false;
    if (operation == eOperationInsert || operation == eOperationNew)
        return OnEventNew();
    if (operation == eOperationModify)
        return OnEventUpdate();
    return false;
}

bool CChildSocieta::OnEventPreLoad() {
    m_pEditor->PreLoad();
    return true;
}

bool CChildSocieta::OnEventLoad() {
    return m_pEditor->Load(m_lId);
}

void CChildSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    m_pEditor->Exchange(pDX);
}

bool CChildSocieta::OnEventCheckFields() {
    return m_pEditor->CheckFields();
}

bool CChildSocieta::OnEventNew() {
    return m_pEditor->SaveNew(m_lId);
}

bool CChildSocieta::OnEventUpdate() {
    return m_pEditor->SaveUpdate(m_lId);
}
