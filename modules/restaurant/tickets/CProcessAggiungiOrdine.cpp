/*
 * Runs a new order in three steps around one shared document object: Prepara fills it, the dialog
 * edits and saves it, and Collega ties it to the ticket by its ID. A failure or a cancel at one
 * step skips the rest.
 */
#include "restaurant/tickets/CProcessAggiungiOrdine.h"

#include "platform/CDBException.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"

CProcessAggiungiOrdine::~CProcessAggiungiOrdine() = default;

bool CProcessAggiungiOrdine::Run() {
    // Reset first, so a failed second run does not leave the previous order's ID behind.
    m_lIdDocumento = -1;
    CDomainDocumentoMagazzino documento(GetDatabase());
    try {
        OrdiniComanda::Prepara(GetDatabase(), documento, m_lIdComanda, OrdiniComanda::kCausaleOrdine);
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    {
        CDlgDocumentoComanda dialogo(GetWnd(), GetDatabase(), documento);
        dialogo.SetIdModulo(OrdiniComanda::kModuloRistorazione);
        dialogo.LockCausale(true);
        dialogo.SetOperation(eOperationInsert);
        if (dialogo.DoModal() != IDOK)
            return false;
    }
    if (!OrdiniComanda::Collega(GetDatabase(), m_lIdComanda, documento.Get_ID(), 2))
        return false;
    m_lIdDocumento = documento.Get_ID();
    return true;
}
