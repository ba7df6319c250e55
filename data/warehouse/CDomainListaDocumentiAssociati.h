#pragma once
// The documents a document is linked to (the orders or delivery notes an invoice gathers).
#include "warehouse/CDomainDocumentoAssociato.h"
#include "warehouse/ListaDocumentiAssociati.h"

class CDomainListaDocumentiAssociati : public ListaDocumentiAssociati<CDomainDocumentoAssociato> {
public:
    explicit CDomainListaDocumentiAssociati(CDatabase* database = nullptr)
        : ListaDocumentiAssociati<CDomainDocumentoAssociato>(database) {}
};
