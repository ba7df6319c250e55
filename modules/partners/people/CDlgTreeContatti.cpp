/*
 * Sets up the shared contact tree pane for a single company. The two zero ids leave out the
 * company combo, so the company comes from SetIdSocieta or, at load time, from the logged-in user.
 */
#include "partners/people/CDlgTreeContatti.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/people/CContattiTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgTreeContatti, CDlgTreeContattiBase)

CDlgTreeContatti::CDlgTreeContatti(QWidget* parent, CDatabase* database)
    : CDlgTreeContattiBase(5492, {0, 0, 6023, 6024, 6025, 6026, 6030, 6028, 6027, "Persona TP", "TUTTE"},
                           new CContattiTreeCtrl, parent, database) {}

CDlgTreeContatti::~CDlgTreeContatti() = default;

void CDlgTreeContatti::SetIdSocieta(unsigned id, int reload) {
    m_pTree->SetSocieta(long(id));
    // Before the first load the tree may have no root; the company set above is then kept for that
    // load.
    if (reload && m_pTree->topLevelItemCount())
        m_pTree->ReloadItem(m_pTree->topLevelItem(0));
}

bool CDlgTreeContatti::OnEventLoad() {
    // The logged-in user's company, unless the owner gave one.
    if (m_pTree->GetSocieta() <= 0)
        m_pTree->SetSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    return CDlgTreeContattiBase::OnEventLoad();
}
