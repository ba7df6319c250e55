/*
 * Lets the user pick a contact, a person or a branch from one partner's tree. The base checks the
 * selection against the table below and then calls Scegli, which stores the result for the mode in
 * the base's members.
 */
#include "partners/partners/CDlgSelInfoAzienda.h"

#include "core/CPersonaCompletaSet.h"
#include "core/CRecapitoSet.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgSelInfoAzienda, CDorvoDialog)

namespace {
// Columns follow modes 1 to 3. The base keeps a reference to this table, so it must outlive the
// dialogs.
const CDlgSelInfoBase::Operazioni kOperazioni{
    {CInfoAziendaTreeCtrl::TypeRecapito, CInfoAziendaTreeCtrl::TypePersona, CInfoAziendaTreeCtrl::TypeSede},
    {"Selezionare il recapito cui inviare il fax", "Selezionare la persona cui inviare il fax",
     "Selezionare la sede del soggetto"},
    {"Selezionare prima un recapito o cliccare su Cancel", "Selezionare prima una persona o cliccare su Cancel",
     "Selezionare prima una sede su Cancel"},
};
} // namespace

CDlgSelInfoAzienda::CDlgSelInfoAzienda(QWidget* parent, CDatabase* database)
    : CDlgSelInfoBase(5473, new CInfoAziendaTreeCtrl, 5975, QStringLiteral("Seleziona informazioni azienda"),
                      kOperazioni, 0, parent, database) {}

CDlgSelInfoAzienda::~CDlgSelInfoAzienda() = default;

CInfoAziendaTreeCtrl* CDlgSelInfoAzienda::GetTree() const {
    return static_cast<CInfoAziendaTreeCtrl*>(Tree());
}

void CDlgSelInfoAzienda::CaricaAlbero(long id) {
    GetTree()->LoadAzienda(id);
}

// Called with an item of the asked type, so the last case is mode 3. A contact no longer in the
// database gives an empty string; a vanished person leaves the person members unchanged.
void CDlgSelInfoAzienda::Scegli(QTreeWidgetItem* item, long id) {
    if (m_nTipoOperazione == 1) {
        CRecapitoSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        m_strRecapito = rs.IsEOF() ? QString() : rs.m_Recapito;
    } else if (m_nTipoOperazione == 2) {
        LeggiPersona<CPersonaCompletaSet>(id);
    } else {
        m_lIdSede = id;
        m_strTipoSede = item->text(0);
    }
}
