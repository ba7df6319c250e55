#pragma once
// The requests whose arguments the senders and the dispatcher must read alike, built in one
// place.
#include "framework/application/CDorvoRequest.h"

namespace DorvoRequests {

// A new warehouse document (section 8, operation 29): the module code in info, the document
// causal's id whole in info2.
inline CDorvoRequest NuovoDocumento(int moduleCode, long idCausale) {
    return CDorvoRequest(static_cast<CDorvoRequest::eSection>(8), static_cast<CDorvoRequest::eOperation>(29),
                         static_cast<DWORD>(moduleCode), static_cast<DWORD>(idCausale));
}

// A document printed with a print model (section 8, operation 31): the document's id in info,
// the model's name as the text (an empty name: the causal's own model).
inline CDorvoRequest StampaDocumento(long idDocumento, const QString& modello) {
    return CDorvoRequest(static_cast<CDorvoRequest::eSection>(8), static_cast<CDorvoRequest::eOperation>(31),
                         static_cast<DWORD>(idDocumento), 0, modello);
}

} // namespace DorvoRequests
