/*
 * Deletes the cash-journal rows that carry the payment's key in ID_EFFETTO; without a payment, or
 * with its F_REG_GIORNALE_CASSA at 0, it changes nothing and reports success.
 */
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoEliminato.h"
#include "platform/CSqlStatement.h"
#include "data/warehouse/CDomainEffetto.h"
#include "warehouse/payments/bills/EffettoSql.h"

bool CProcessGeneraVoceGiornaleCassaDaEffettoEliminato::Run() {
    if (!m_pEffetto || m_pEffetto->Get_F_REG_GIORNALE_CASSA() == 0)
        return true;
    const qlonglong id = m_pEffetto->Get_ID();
    return effetto_sql::TuttoONiente(*this, [&] {
        CSqlStatement(GetDatabase(), QStringLiteral("DELETE FROM VOCE_GIORNALE_CASSA WHERE ID_EFFETTO = ?"))
            .Run({id});
    });
}
