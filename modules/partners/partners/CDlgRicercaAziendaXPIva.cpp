/*
 * Looks partners up by VAT number: supplies a CAziendaSet filtered on PARTITAIVA and reads the
 * partner's id and company name from its current row.
 */
#include "partners/partners/CDlgRicercaAziendaXPIva.h"

#include "core/CAziendaSet.h"

IMPLEMENT_DYNAMIC(CDlgRicercaAziendaXPIva, CDlgRicercaAziendaTesto)

CDlgRicercaAziendaXPIva::CDlgRicercaAziendaXPIva(CDlgTreeAziende* parent, CDatabase* database)
    : CDlgRicercaAziendaTesto(5509, QStringLiteral("Ricerca soggetto per partita iva"), QStringLiteral("P. IVA"), 6102, 6103, parent,
                              database, 11, true, true) {}

CDlgRicercaAziendaXPIva::~CDlgRicercaAziendaXPIva() = default;

std::unique_ptr<CRecordset> CDlgRicercaAziendaXPIva::NewRecordset() {
    auto rs = std::make_unique<CAziendaSet>(GetDatabase());
    // The placeholder has no value yet; its parameter must be added before the set is opened.
    rs->m_strFilter = QStringLiteral("PARTITAIVA LIKE ?");
    rs->m_strSort = QStringLiteral("RagioneSociale");
    return rs;
}

void CDlgRicercaAziendaXPIva::Current(CRecordset& rs, long& id, QString& name) {
    // The cast holds only for a set made by NewRecordset.
    auto& set = static_cast<CAziendaSet&>(rs);
    id = set.m_ID;
    name = set.m_RAGIONESOCIALE;
}
