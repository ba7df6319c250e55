#pragma once
// A warehouse document: lines of CDomainVoceDocumentoMagazzino, read from VOCI_DOCUMENTO and
// written through VOCI_DOCUMENTO_OPER; removed by ELIMINA_DOCUMENTO.
#include "data/warehouse/CDomainDocumento.h"

class CDomainDocumentoMagazzino : public CDomainDocumento {
public:
    explicit CDomainDocumentoMagazzino(CDatabase* database = nullptr);
    CDomainDocumentoMagazzino(const CDomainDocumentoMagazzino& other);
    CDomainDocumentoMagazzino& operator=(const CDomainDocumentoMagazzino& other) = default;
    ~CDomainDocumentoMagazzino() override;

    CDomainDocumentoMagazzino* Clone() const override;

    // The link, then (as asked) the other document's lines and a reference line.
    int AssociaDocumento(const CDomainDocumento& altro, bool importa, bool unisci, bool riferimento) override;
    int AssociaDocumento(const CDomainDocumentoAssociato& documento, bool importa, bool unisci,
                         bool riferimento) override;
    int AssociaDocumento(long idDocumento, bool importa, bool unisci, bool riferimento) override;

    bool DB_DeleteDocumento() override;
    bool Load_DETTAGLIO() override;
    bool Update_DETTAGLIO(EDB_Operation operation) override;
};
