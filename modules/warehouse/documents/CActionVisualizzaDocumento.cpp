/*
 * Starts the view process of the document window registry, passing on the action string unread; it
 * differs from the modify action in the process it names.
 */
#include "warehouse/documents/CActionVisualizzaDocumento.h"

#include "warehouse/documents/CDocumentWindowRegistry.h"

IMPLEMENT_DYNCREATE(CActionVisualizzaDocumento, CDorvoActionClass)

CActionVisualizzaDocumento::CActionVisualizzaDocumento() = default;

CActionVisualizzaDocumento::~CActionVisualizzaDocumento() = default;

bool CActionVisualizzaDocumento::ExecuteAction() {
    return CDocumentWindowRegistry::EseguiProcesso(CDocumentWindowRegistry::eProcessoVisualizza,
                                                   m_ActionString);
}
