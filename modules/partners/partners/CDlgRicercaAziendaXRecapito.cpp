/*
 * Looks partners up through their contact channels: supplies a CAziendaRecapitoSet filtered on
 * RECAPITO and reads the owning partner from its current row.
 */
#include "partners/partners/CDlgRicercaAziendaXRecapito.h"

#include "core/CAziendaRecapitoSet.h"

IMPLEMENT_DYNAMIC(CDlgRicercaAziendaXRecapito, CDlgRicercaAziendaTesto)

CDlgRicercaAziendaXRecapito::CDlgRicercaAziendaXRecapito(CDlgTreeAziende* parent, CDatabase* database)
    : CDlgRicercaAziendaTesto(5499, QStringLiteral("Ricerca soggetto per recapito"), QStringLiteral("Recapito"), 6061, 6064, parent,
                              database) {}

CDlgRicercaAziendaXRecapito::~CDlgRicercaAziendaXRecapito() = default;

std::unique_ptr<CRecordset> CDlgRicercaAziendaXRecapito::NewRecordset() {
    auto rs = std::make_unique<CAziendaRecapitoSet>(GetDatabase());
    rs->m_strFilter = QStringLiteral("RECAPITO LIKE ?");
    rs->m_strSort = QStringLiteral("RagioneSociale");
    return rs;
}

void CDlgRicercaAziendaXRecapito::Current(CRecordset& rs, long& id, QString& name) {
    auto& set = static_cast<CAziendaRecapitoSet&>(rs);
    // The id is the partner's, not the contact row's, so a partner with two matching contacts
    // yields the same id twice.
    id = set.m_IDAZIENDA;
    name = set.m_RAGIONESOCIALE;
}
