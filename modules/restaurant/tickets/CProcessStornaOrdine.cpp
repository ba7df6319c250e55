#include "restaurant/tickets/CProcessStornaOrdine.h"

#include "platform/CDBException.h"
#include "restaurant/CComandaOrdineSet.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "warehouse/CDomainDocumentoComanda.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"

CProcessStornaOrdine::~CProcessStornaOrdine() = default;

bool CProcessStornaOrdine::Run() {
    m_lIdDocumento = -1;
    CDomainDocumentoComanda storno(GetDatabase());
    try {
        OrdiniComanda::Prepara(GetDatabase(), storno, m_lIdComanda, OrdiniComanda::kCausaleStorno);
        CComandaOrdineSet ordini(GetDatabase());
        ordini.m_strFilter = QStringLiteral("ID_COMANDA = ?");
        ordini.setFilterParams({qlonglong(m_lIdComanda)});
        ordini.m_strSort = QStringLiteral("ID_ORDINE");
        ordini.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !ordini.IsEOF(); ordini.MoveNext()) {
            CDomainDocumentoComanda ordine(GetDatabase());
            ordine.Set_ID(ordini.m_ID_ORDINE);
            if (ordine.DB_Load())
                storno.AssociaDocumento(ordine, true, true, false);
        }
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
    if (!OrdiniComanda::Collega(GetDatabase(), m_lIdComanda, storno.Get_ID(), -1))
        return false;
    m_lIdDocumento = storno.Get_ID();
    return true;
}
