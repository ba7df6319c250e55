#pragma once
// The documents a payment schedule covers, each with its printing flag.
#include "data/warehouse/CDomainDocumentoScadenzarioAssociato.h"
#include "data/warehouse/ListaDocumentiAssociati.h"

class CDomainListaDocumentiScadenzarioAssociati
    : public ListaDocumentiAssociati<CDomainDocumentoScadenzarioAssociato> {
public:
    explicit CDomainListaDocumentiScadenzarioAssociati(CDatabase* database = nullptr)
        : ListaDocumentiAssociati<CDomainDocumentoScadenzarioAssociato>(database) {}

    using ListaDocumentiAssociati<CDomainDocumentoScadenzarioAssociato>::Add;
    // As Add(id), the new summary taking the flag.
    int Add(long id, long flag) {
        CDomainDocumentoScadenzarioAssociato record(GetDatabase());
        record.Set_F_RIPORTA_IN_DOCUMENTO(flag);
        return AddLoaded(id, record);
    }
};
