#include "warehouse/documents/CPannelliDocumento.h"

#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"
#include "warehouse/documents/CChildTrasportoDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

void CPannelliDocumento::Registra() {
    using R = CDocumentWindowRegistry;
    R::RegisterPane(R::ePannelloTrasporto, [](const R::SPannelloCall& call) -> CDorvoChildDialog* {
        auto* pane = new CChildTrasportoDocumento(nullptr, call.database);
        if (call.documento)
            pane->DaDocumento(*call.documento);
        return pane;
    });
    R::RegisterPane(R::ePannelloPagamento, [](const R::SPannelloCall& call) -> CDorvoChildDialog* {
        auto* pane = new CChildFormulaPagamentoDocumento(nullptr, call.database);
        pane->SetDocumento(call.documento);
        return pane;
    });
}

void CPannelliDocumento::Rimuovi() {
    using R = CDocumentWindowRegistry;
    R::RegisterPane(R::ePannelloTrasporto, {});
    R::RegisterPane(R::ePannelloPagamento, {});
}
