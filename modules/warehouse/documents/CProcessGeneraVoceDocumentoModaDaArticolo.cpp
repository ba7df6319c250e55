/*
 * Has the base fill a fashion line that this process owns, then adds the variant data that the
 * base does not know about.
 */
#include "warehouse/documents/CProcessGeneraVoceDocumentoModaDaArticolo.h"
#include "data/warehouse/CDomainCapoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"

CProcessGeneraVoceDocumentoModaDaArticolo::CProcessGeneraVoceDocumentoModaDaArticolo(QWidget* parent,
                                                                                     CDatabase* database)
    : CProcessGeneraVoceDocumentoDaArticolo(parent, database),
      m_voce(std::make_unique<CDomainVoceDocumentoModa>(database)) {}

CProcessGeneraVoceDocumentoModaDaArticolo::~CProcessGeneraVoceDocumentoModaDaArticolo() = default;

bool CProcessGeneraVoceDocumentoModaDaArticolo::Run() {
    Genera(*m_voce);
    // The base holds the article as a plain CDomainArticolo, so the garment is recovered by a
    // cast. With no article, or one that is not a garment, the cast gives null and the four
    // variant setters are not called.
    const auto* capo = dynamic_cast<const CDomainCapoModa*>(Articolo());
    if (capo && !capo->Get_ID().isEmpty()) {
        m_voce->Set_ID_SCALA_TAGLIA(capo->Get_CAPO_ID_SCALA_TAGLIA());
        m_voce->Set_ID_TAGLIA(capo->Get_CAPO_ID_TAGLIA());
        m_voce->Set_ID_COLORE(capo->Get_CAPO_ID_COLORE());
        m_voce->Set_RN(capo->Get_CAPO_RN());
    }
    return true;
}
