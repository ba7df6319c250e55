/*
 * Starts the modify process of the document window registry, passing on the action string unread
 * and returning the process's result, so the registry interprets the parameters.
 */
#include "warehouse/documents/CActionModificaDocumento.h"

#include "warehouse/documents/CDocumentWindowRegistry.h"

IMPLEMENT_DYNCREATE(CActionModificaDocumento, CDorvoActionClass)

CActionModificaDocumento::CActionModificaDocumento() = default;

CActionModificaDocumento::~CActionModificaDocumento() = default;

bool CActionModificaDocumento::ExecuteAction() {
    return CDocumentWindowRegistry::EseguiProcesso(CDocumentWindowRegistry::eProcessoModifica,
                                                   m_ActionString);
}
