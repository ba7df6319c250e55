/*
 * Supplies the combo field with a collaborator bean, its company and site filter, and the list
 * behind the choice button. The base class decides when these are used: the filter just before
 * each load, the list on a click.
 */
#include "warehouse/reports/CParserCampoCollaboratore.h"

#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/people/CDlgListaCollaboratori.h"

CParserCampoCollaboratore::CParserCampoCollaboratore(QWidget* parent, CDatabase* database,
                                                     const QString& testoTutti, bool pulsanti)
    : CParserCampoCombo(parent, std::make_unique<CBeanComboCollaboratore>(database), testoTutti, pulsanti,
                        pulsanti) {}

CParserCampoCollaboratore::CParserCampoCollaboratore(QWidget* parent, CDatabase* database,
                                                     const QString& testoTutti, bool scegli, bool pulisci)
    : CParserCampoCombo(parent, std::make_unique<CBeanComboCollaboratore>(database), testoTutti, scegli, pulisci) {}

CParserCampoCollaboratore::~CParserCampoCollaboratore() = default;

// The cast holds because both constructors give the base a CBeanComboCollaboratore. The site is
// passed at every call, so a changed one takes effect at the next reload.
void CParserCampoCollaboratore::FiltraSocieta(long idSocieta) {
    auto& bean = static_cast<CBeanComboCollaboratore&>(Bean());
    bean.SetSocieta(idSocieta);
    bean.SetSedeSocieta(m_lIdSede);
}

std::optional<long> CParserCampoCollaboratore::ScegliInLista(long idSocieta) {
    CDlgListaCollaboratori lista(window(), Bean().GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetIdSocieta(idSocieta);
    // Cancelling returns no value, which makes the base keep the current selection.
    if (lista.DoModal() != IDOK)
        return std::nullopt;
    return lista.GetId();
}
