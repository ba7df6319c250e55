/*
 * Fills a combo with the line types whose F_ATTIVA is 1. The key is the bare id, while the text
 * joins id and description, so id "A" with description "Merce" reads "A - Merce".
 */
#include "warehouse/combos/CBeanComboTipoRigaDocumento.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CTipoVoceDocumentoSet.h"

CBeanComboTipoRigaDocumento::CBeanComboTipoRigaDocumento(CDatabase* database)
    : CBeanComboStringData(database) {}

CBeanComboTipoRigaDocumento::~CBeanComboTipoRigaDocumento() = default;

void CBeanComboTipoRigaDocumento::CaricaElementi() {
    LoadBeanComboRows<CTipoVoceDocumentoSet>(
        GetDatabase(), QStringLiteral("F_ATTIVA = 1"), {}, QStringLiteral("ID"),
        [this](CTipoVoceDocumentoSet& set) {
            AggiungiElemento(set.m_ID + QStringLiteral(" - ") + set.m_DESCRIZIONE, set.m_ID);
        });
}
