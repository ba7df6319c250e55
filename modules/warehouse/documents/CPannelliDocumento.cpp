/*
 * Registers factories for three panes of the document dialog and takes them back by registering
 * empty ones. Each factory builds a pane without a parent, passes it the call's document and
 * returns the raw pointer, leaving ownership to the host. The operation in the call is not read
 * here.
 */
#include "warehouse/documents/CPannelliDocumento.h"

#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CChildDocumentoAdditionalInfo.h"
#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"
#include "warehouse/documents/CChildTrasportoDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

void CPannelliDocumento::Registra() {
    using R = CDocumentWindowRegistry;
    R::RegisterPane(R::ePannelloTrasporto, [](const R::SPannelloCall& call) -> CDorvoChildDialog* {
        auto* pane = new CChildTrasportoDocumento(nullptr, call.database);
        // Without a document the pane is returned unfilled.
        if (call.documento)
            pane->DaDocumento(*call.documento);
        return pane;
    });
    R::RegisterPane(R::ePannelloPagamento, [](const R::SPannelloCall& call) -> CDorvoChildDialog* {
        auto* pane = new CChildFormulaPagamentoDocumento(nullptr, call.database);
        // The pointer is handed on even when null, unlike in the other two factories.
        pane->SetDocumento(call.documento);
        return pane;
    });
    R::RegisterPane(R::ePannelloInfoAggiuntive, [](const R::SPannelloCall& call) -> CDorvoChildDialog* {
        auto* pane = new CChildDocumentoAdditionalInfo(nullptr, call.database);
        if (const CDomainDocumento* d = call.documento) {
            pane->SetNote(d->Get_NOTA());
            // Addresses of the document's own strings, so nothing is copied before SetInfo.
            const QString* info[] = {&d->Get_INFO1(), &d->Get_INFO2(), &d->Get_INFO3(),
                                     &d->Get_INFO4(), &d->Get_INFO5(), &d->Get_INFO6()};
            // The array counts from 0 and SetInfo from 1: info[0], which is INFO1, goes to field
            // 1.
            for (int i = 0; i < 6; ++i)
                pane->SetInfo(i + 1, *info[i]);
        }
        return pane;
    });
}

void CPannelliDocumento::Rimuovi() {
    using R = CDocumentWindowRegistry;
    R::RegisterPane(R::ePannelloTrasporto, {});
    R::RegisterPane(R::ePannelloPagamento, {});
    R::RegisterPane(R::ePannelloInfoAggiuntive, {});
}
