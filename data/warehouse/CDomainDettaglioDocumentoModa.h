#pragma once
// The lines of a fashion document (CDomainVoceDocumentoModa): lines are looked up by article,
// size scale, size and colour.
#include "data/warehouse/CDomainDettaglioDocumento.h"

class CDomainVoceDocumentoModa;

class CDomainDettaglioDocumentoModa : public CDomainDettaglioDocumento {
public:
    explicit CDomainDettaglioDocumentoModa(CDatabase* database = nullptr);
    CDomainDettaglioDocumentoModa(const CDomainDettaglioDocumentoModa& other) = default;
    CDomainDettaglioDocumentoModa& operator=(const CDomainDettaglioDocumentoModa& other) = default;
    ~CDomainDettaglioDocumentoModa() override;

    CDomainDettaglioDocumentoModa* Clone() const override;
    using CDomainDettaglioDocumento::AggiungiDettaglio;
    // The lines of the fashion document with that key (VOCI_DOCUMENTO_MODA_LOAD, by key),
    // through the causal of its row.
    bool AggiungiDettaglio(long idDocumento, bool merge) override;

    // The line at the index as a fashion line, null when it is of another class.
    CDomainVoceDocumentoModa* operator[](int index);

protected:
    CDomainVoceDocumento* NuovaVoce() const override;
    void AssegnaVoce(CDomainVoceDocumento& target, const CDomainVoceDocumento& source) const override;
    bool IsVoceDellaClasse(const CDomainVoceDocumento& line) const override;
    QString ChiaveIndice(const CDomainVoceDocumento& line) const override;
};
