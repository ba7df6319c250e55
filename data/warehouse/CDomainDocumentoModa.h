#pragma once
// A fashion document: lines of CDomainVoceDocumentoModa (size scale, size, colour), read from
// VOCI_DOCUMENTO_MODA_LOAD and written through VOCI_DOCUMENTO_MODA_OPER; removed by
// ELIMINA_DOCUMENTO_MODA. A line without garment number written after a line of the same
// garment takes number 1 and that line's EAN code.
#include "data/warehouse/CDomainDocumento.h"

class CDomainDocumentoModa : public CDomainDocumento {
public:
    explicit CDomainDocumentoModa(CDatabase* database = nullptr);
    CDomainDocumentoModa(const CDomainDocumentoModa& other);
    CDomainDocumentoModa& operator=(const CDomainDocumentoModa& other) = default;
    ~CDomainDocumentoModa() override;

    CDomainDocumentoModa* Clone() const override;

    int AssociaDocumento(const CDomainDocumento& altro, bool importa, bool unisci, bool riferimento) override;
    int AssociaDocumento(const CDomainDocumentoAssociato& documento, bool importa, bool unisci,
                         bool riferimento) override;
    int AssociaDocumento(long idDocumento, bool importa, bool unisci, bool riferimento) override;

    bool DB_DeleteDocumento() override;
    bool Load_DETTAGLIO() override;
    bool Update_DETTAGLIO(EDB_Operation operation) override;

protected:
    void PreparaRiga(int index) override;
};
