#pragma once
// The documents a document is linked to (the orders or delivery notes an invoice gathers).
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "data/warehouse/ListaDocumentiAssociati.h"

class CDomainListaDocumentiAssociati : public ListaDocumentiAssociati<CDomainDocumentoAssociato> {
public:
    explicit CDomainListaDocumentiAssociati(CDatabase* database = nullptr)
        : ListaDocumentiAssociati<CDomainDocumentoAssociato>(database) {}
};
