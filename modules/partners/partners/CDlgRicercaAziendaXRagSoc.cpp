/*
 * Looks partners up by company name: supplies a CAziendaSet that filters and sorts on
 * RagioneSociale, and reads id and name from its current row.
 */
#include "partners/partners/CDlgRicercaAziendaXRagSoc.h"

#include "core/CAziendaSet.h"

IMPLEMENT_DYNAMIC(CDlgRicercaAziendaXRagSoc, CDlgRicercaAziendaTesto)

CDlgRicercaAziendaXRagSoc::CDlgRicercaAziendaXRagSoc(CDlgTreeAziende* parent, CDatabase* database)
    : CDlgRicercaAziendaTesto(5500, QStringLiteral("Ricerca soggetto per ragione sociale"), QStringLiteral("Rag. Soc."), 6062, 6063, parent,
                              database, 0, true) {}

CDlgRicercaAziendaXRagSoc::~CDlgRicercaAziendaXRagSoc() = default;

std::unique_ptr<CRecordset> CDlgRicercaAziendaXRagSoc::NewRecordset() {
    auto rs = std::make_unique<CAziendaSet>(GetDatabase());
    // LIKE gets its pattern as a parameter, which must be added before the set is opened.
    rs->m_strFilter = QStringLiteral("RagioneSociale LIKE ?");
    rs->m_strSort = QStringLiteral("RagioneSociale");
    return rs;
}

void CDlgRicercaAziendaXRagSoc::Current(CRecordset& rs, long& id, QString& name) {
    // Must match the set type NewRecordset creates; change both together.
    auto& set = static_cast<CAziendaSet&>(rs);
    id = set.m_ID;
    name = set.m_RAGIONESOCIALE;
}
