/*
 * Supplies the base combo field with a site bean and answers its two company-dependent hooks:
 * narrowing the combo and choosing from the modal list.
 */
#include "warehouse/reports/CParserCampoSede.h"

#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/people/CDlgListaSedeSocieta.h"

CParserCampoSede::CParserCampoSede(QWidget* parent, CDatabase* database)
    : CParserCampoCombo(parent, std::make_unique<CBeanComboSedeSocieta>(database), QStringLiteral(" *** Tutti *** "),
                        true, false) {}

CParserCampoSede::~CParserCampoSede() = default;

void CParserCampoSede::FiltraSocieta(long idSocieta) {
    // The cast holds because the constructor hands the base this very bean type; change both
    // together.
    static_cast<CBeanComboSedeSocieta&>(Bean()).SetSocieta(idSocieta);
}

std::optional<long> CParserCampoSede::ScegliInLista(long idSocieta) {
    CDlgListaSedeSocieta lista(window(), Bean().GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetSocieta(idSocieta);
    lista.LockSocieta(true);
    if (lista.DoModal() != IDOK)
        return std::nullopt;
    return lista.GetId();
}
