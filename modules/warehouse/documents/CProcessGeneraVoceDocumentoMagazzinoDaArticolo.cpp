/*
 * Owns one warehouse line for its whole life and has the base's Genera refill it at each Run, so a
 * pointer from GetVoceDocumento shows the newest contents after another Run.
 */
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

CProcessGeneraVoceDocumentoMagazzinoDaArticolo::CProcessGeneraVoceDocumentoMagazzinoDaArticolo(
    QWidget* parent, CDatabase* database)
    : CProcessGeneraVoceDocumentoDaArticolo(parent, database),
      m_voce(std::make_unique<CDomainVoceDocumentoMagazzino>(database)) {}

CProcessGeneraVoceDocumentoMagazzinoDaArticolo::~CProcessGeneraVoceDocumentoMagazzinoDaArticolo() = default;

bool CProcessGeneraVoceDocumentoMagazzinoDaArticolo::Run() {
    Genera(*m_voce);
    return true;
}
