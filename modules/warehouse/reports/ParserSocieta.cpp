/*
 * Loads the company combo and settles its id before selecting: an id below 1 becomes the user's
 * company, or stays when nobody is logged in.
 */
#include "warehouse/reports/ParserSocieta.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CBeanComboSocieta.h"

namespace ParserSocieta {

void CaricaSocieta(CBeanComboSocieta& bean) {
    bean.Carica();
    if (bean.GetID() < 1)
        if (const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
            bean.SetID(user->GetIDSOCIETA());
    bean.Seleziona();
}

} // namespace ParserSocieta
