/*
 * Binds the generic selection dialog to an own company's information tree. CaricaAlbero fills the
 * tree for the root id, and Scegli turns the chosen item into the results the caller reads
 * afterwards.
 */
#include "partners/people/CDlgSelInfoSocieta.h"

#include "core/CCollaboratoreCompletoSet.h"
#include "partners/people/CInfoSocietaTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgSelInfoSocieta, CDorvoDialog)

namespace {
// Each row holds its values for contact, collaborator and site, in the order of operations 1 to 3.
const CDlgSelInfoBase::Operazioni kOperazioni{
    {0, CInfoSocietaTreeCtrl::TypeCollaboratore, CInfoSocietaTreeCtrl::TypeSede},
    {"Selezionare il recapito", "Selezionare il collaboratore", "Selezionare la sede dell'azienda"},
    {"", "Selezionare prima una persona o cliccare su Cancel", "Selezionare prima una sede o cliccare su Cancel"},
};
} // namespace

CDlgSelInfoSocieta::CDlgSelInfoSocieta(QWidget* parent, CDatabase* database)
    : CDlgSelInfoBase(5507, new CInfoSocietaTreeCtrl, 1001, QStringLiteral("Seleziona informazioni società"),
                      kOperazioni, -1, parent, database) {}

CDlgSelInfoSocieta::~CDlgSelInfoSocieta() = default;

CInfoSocietaTreeCtrl* CDlgSelInfoSocieta::GetTree() const {
    return static_cast<CInfoSocietaTreeCtrl*>(Tree());
}

void CDlgSelInfoSocieta::CaricaAlbero(long id) {
    GetTree()->Load(id);
}

void CDlgSelInfoSocieta::Scegli(QTreeWidgetItem* item, long id) {
    if (m_nTipoOperazione == 3) {
        m_lIdSede = id;
        m_strTipoSede = item->text(0);
        // The contact text comes from the site's first child item; a site without children gives
        // an empty string.
        m_strRecapito = item->childCount() ? item->child(0)->text(0) : QString();
        return;
    }
    // The tree's collaborators are rows of COLLABORATORE: their own record gives the names.
    LeggiPersona<CCollaboratoreCompletoSet>(id);
}
