/*
 * Fills a combo with the fiscal-printer models, sorted by DESCRIZIONE and keyed by their string
 * ID. The load is given a second callback, which receives a CDBException and shows its m_strError
 * in a message box.
 */
#include "partners/partners/CBeanComboStampanteFiscale.h"
#include "partners/partners/BeanComboLoad.h"
#include "platform/MessageBox.h"
#include "warehouse/CStampanteFiscaleSet.h"

CBeanComboStampanteFiscale::CBeanComboStampanteFiscale(CDatabase* database)
    : CBeanComboStringData(database) {}

CBeanComboStampanteFiscale::~CBeanComboStampanteFiscale() = default;

void CBeanComboStampanteFiscale::CaricaElementi() {
    LoadBeanComboRows<CStampanteFiscaleSet>(
        GetDatabase(), {}, {}, QStringLiteral("DESCRIZIONE"),
        [this](CStampanteFiscaleSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); },
        [](const CDBException& e) { CBeanClass::AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION); });
}
