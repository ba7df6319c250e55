#pragma once
// A line of a warehouse document: read from VOCI_DOCUMENTO, written through
// VOCI_DOCUMENTO_OPER.
#include "data/warehouse/CDomainVoceDocumento.h"

class CVociDocumentoSet;
class CVociDocumentoOperSet;

class CDomainVoceDocumentoMagazzino : public CDomainVoceDocumento {
public:
    explicit CDomainVoceDocumentoMagazzino(CDatabase* database = nullptr);
    CDomainVoceDocumentoMagazzino(const CDomainVoceDocumentoMagazzino& other) = default;
    CDomainVoceDocumentoMagazzino& operator=(const CDomainVoceDocumentoMagazzino& other);
    ~CDomainVoceDocumentoMagazzino() override;
    using CDomainVoceDocumento::operator=;

    CDomainVoceDocumentoMagazzino* Clone() const override;
    void Reset() override;

    // This line with the other's quantities, gross quantity and packages added.
    CDomainVoceDocumentoMagazzino operator+(const CDomainVoceDocumentoMagazzino& other) const;
    CDomainVoceDocumentoMagazzino& operator+=(const CDomainVoceDocumentoMagazzino& other);

    void FromRecordset(const CVociDocumentoSet& rs);
    // Into the row the caller opened with AddNew or Edit; the document and causal columns
    // are the document's to fill.
    void ToRecordset(CVociDocumentoOperSet& rs) const;
};
