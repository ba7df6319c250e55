/*
 * Gives the base's line generation a concrete line object to fill, created with the process and
 * destroyed with it.
 */
#pragma once
// The proposed warehouse line of an article.
#include "warehouse/documents/CProcessGeneraVoceDocumentoDaArticolo.h"
#include <memory>

class CDomainVoceDocumentoMagazzino;

class CProcessGeneraVoceDocumentoMagazzinoDaArticolo : public CProcessGeneraVoceDocumentoDaArticolo {
public:
    CProcessGeneraVoceDocumentoMagazzinoDaArticolo(QWidget* parent, CDatabase* database);
    // Defined in the .cpp, where the line type is complete, as unique_ptr requires for deletion.
    ~CProcessGeneraVoceDocumentoMagazzinoDaArticolo() override;
    bool Run() override;

private:
    std::unique_ptr<CDomainVoceDocumentoMagazzino> m_voce;
};
