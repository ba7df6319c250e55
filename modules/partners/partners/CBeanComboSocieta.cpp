/*
 * Lists the own companies sorted by NOME, with a starting key taken from the logged-in user.
 */
#include "partners/partners/CBeanComboSocieta.h"
#include "core/CSocietaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboSocieta::CBeanComboSocieta(CDatabase* database) : CBeanComboLongData(database) {
    // Set at construction, before the items are loaded. The result of GetUser is dereferenced
    // unchecked, so a user must exist by the time a combo is created.
    m_lID = CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
}

CBeanComboSocieta::~CBeanComboSocieta() = default;

void CBeanComboSocieta::CaricaElementi() {
    LoadBeanComboRows<CSocietaSet>(GetDatabase(), {}, {}, QStringLiteral("NOME"),
                                   [this](CSocietaSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}
