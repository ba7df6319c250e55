#pragma once
// The proposed fashion line of a garment: the warehouse line with the size scale, size,
// colour and garment number of the garment's variant (the article set must then be a
// garment, CDomainCapoModa).
#include "warehouse/documents/CProcessGeneraVoceDocumentoDaArticolo.h"
#include <memory>

class CDomainVoceDocumentoModa;

class CProcessGeneraVoceDocumentoModaDaArticolo : public CProcessGeneraVoceDocumentoDaArticolo {
public:
    CProcessGeneraVoceDocumentoModaDaArticolo(QWidget* parent, CDatabase* database);
    ~CProcessGeneraVoceDocumentoModaDaArticolo() override;
    bool Run() override;

private:
    std::unique_ptr<CDomainVoceDocumentoModa> m_voce;
};
