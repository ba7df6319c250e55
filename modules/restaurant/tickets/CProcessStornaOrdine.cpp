/*
 * Builds a reversal in memory, lets the user save it in the dialog and only then links its ID to
 * the ticket. The same document object passes through all three steps, so the ID read at the end
 * is the saved one. A database error, a cancel or a failed link returns false with m_lIdDocumento
 * still -1.
 */
#include "restaurant/tickets/CProcessStornaOrdine.h"

#include "platform/CDBException.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"

CProcessStornaOrdine::~CProcessStornaOrdine() = default;

bool CProcessStornaOrdine::Run() {
    m_lIdDocumento = -1;
    CDomainDocumentoComanda storno(GetDatabase());
    try {
        OrdiniComanda::Prepara(GetDatabase(), storno, m_lIdComanda, OrdiniComanda::kCausaleStorno);
        // Everything the ticket ordered less what already left it (earlier reversals, moves).
        storno.ImportaOrdiniComanda(m_lIdComanda, true);
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    {
        CDlgDocumentoStornoComanda dialogo(GetWnd(), GetDatabase(), storno);
        dialogo.SetIdModulo(OrdiniComanda::kModuloRistorazione);
        dialogo.LockCausale(true);
        dialogo.SetOperation(eOperationInsert);
        if (dialogo.DoModal() != IDOK)
            return false;
    }
    // The state -1 makes Collega skip the table-state procedure, which it calls only above 0.
    if (!OrdiniComanda::Collega(GetDatabase(), m_lIdComanda, storno.Get_ID(), -1))
        return false;
    m_lIdDocumento = storno.Get_ID();
    return true;
}
