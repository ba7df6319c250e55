/*
 * Gathers a stored company's data pane and two list panes on a tab control. The pre-load creates
 * the panes and gives them the company id, so SetId has to come before it; a later SetId changes
 * only the window's own m_lId.
 */
#include "partners/people/CDlgSocietaCompleta.h"

#include "framework/dialogs/ButtonRows.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/people/CChildListaCollaboratori.h"
#include "partners/people/CChildSocieta.h"
#include "partners/people/CDlgListaSedeSocieta.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSocietaCompleta, CDorvoFormDialog)

CDlgSocietaCompleta::CDlgSocietaCompleta(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5601, parent, database), m_tabCtrl(new CDorvoTabCtrl(this)) {
    setWindowTitle(QStringLiteral("società"));
    m_tabCtrl->setMinimumSize(760, 460);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgSocietaCompleta::~CDlgSocietaCompleta() = default;

bool CDlgSocietaCompleta::OnEventPreLoad() {
    // The panes are made once, each with the window's connection.
    if (m_pChildSocieta)
        return true;
    m_pChildSocieta = new CChildSocieta(this, GetDatabase());
    m_pChildSocieta->SetOperation(GetOperation());
    m_pChildSocieta->SetId(m_lId);
    m_pChildSocieta->Create(CChildSocieta::IDD, this);
    m_tabCtrl->AddPage(QStringLiteral("Società"), m_pChildSocieta);

    m_pChildSedi = new CChildListaSedeSocieta(this, GetDatabase());
    m_pChildSedi->SetSocieta(m_lId);
    m_pChildSedi->LockSocieta(true);
    // Qt::Widget clears the window flags, so the list is shown inside the tab and not as a window
    // of its own.
    m_pChildSedi->setParent(this, Qt::Widget);
    m_tabCtrl->AddPage(QStringLiteral("Sedi"), m_pChildSedi);

    auto* collaboratori = new CChildListaCollaboratori(this, GetDatabase());
    collaboratori->SetOperation(eOperationList);
    collaboratori->SetIdSocieta(m_lId);
    collaboratori->LockSocieta(true);
    collaboratori->setParent(this, Qt::Widget);
    m_pChildCollaboratori = collaboratori;
    m_tabCtrl->AddPage(QStringLiteral("Collaboratori"), m_pChildCollaboratori);
    m_tabCtrl->ActivatePage(0);
    return true;
}

// Nothing to read here: the panes received the company id in OnEventPreLoad.
bool CDlgSocietaCompleta::OnEventLoad() {
    return true;
}

// Needs the pane made by OnEventPreLoad; the result of its Store is the result of the update.
bool CDlgSocietaCompleta::OnEventUpdate() {
    return m_pChildSocieta->Store();
}
