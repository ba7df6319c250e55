/*
 * Declares the line collection of warehouse documents, filling in the hooks the base class leaves
 * open so that its merging, importing and totals work on warehouse lines; the restaurant
 * collection derives from it.
 */
#pragma once
// The lines of a warehouse document (CDomainVoceDocumentoMagazzino).
#include "data/warehouse/CDomainDettaglioDocumento.h"

class CDomainDettaglioDocumentoMagazzino : public CDomainDettaglioDocumento {
public:
    explicit CDomainDettaglioDocumentoMagazzino(CDatabase* database = nullptr);
    CDomainDettaglioDocumentoMagazzino(const CDomainDettaglioDocumentoMagazzino& other) = default;
    CDomainDettaglioDocumentoMagazzino& operator=(const CDomainDettaglioDocumentoMagazzino& other) = default;
    ~CDomainDettaglioDocumentoMagazzino() override;

    CDomainDettaglioDocumentoMagazzino* Clone() const override;
    using CDomainDettaglioDocumento::AggiungiDettaglio;
    // The lines of the warehouse document with that key, loaded whole.
    bool AggiungiDettaglio(long idDocumento, bool merge) override;

protected:
    CDomainVoceDocumento* NuovaVoce() const override;
    void AssegnaVoce(CDomainVoceDocumento& target, const CDomainVoceDocumento& source) const override;
    bool IsVoceDellaClasse(const CDomainVoceDocumento& line) const override;
    // Equal lines are looked up by article code alone, where the fashion collection also asks for
    // scale, size and colour.
    QString ChiaveIndice(const CDomainVoceDocumento& line) const override;
};
