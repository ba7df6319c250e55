#pragma once
// What the customer and invoice importers do alike to a partner: find it by VAT number or
// fiscal code without regard to case (an empty key takes no part; both empty find nobody),
// take new keys, find or make its postal zone (a new one only in a province that exists) and
// find or make its site in that zone. Statements prepared at their first use.
#include "exchange/importers/VarnelText.h"

namespace varnel {

class CPartnerWriter {
public:
    explicit CPartnerWriter(CDatabase* db);

    // The partner's key and name; false when none matches.
    bool Find(const QString& partitaIva, const QString& codiceFiscale, long& id, QString& name);
    long NewPartnerKey() { return NextKey(m_idAzienda); }
    // The zone of the postal code and town (either may be empty, not both); 0 when none.
    long FindZone(const QString& cap, const QString& localita);
    // A new zone in the province (its abbreviation); 0, and nothing written, when the province
    // does not exist.
    long NewZone(const QString& cap, const QString& localita, const QString& provincia);
    // The partner's site in the zone, its address rewritten (and its type 1 when `tipo`), or a
    // new one of type 1; true when it was there.
    bool Site(long partner, long zone, const QString& via, bool tipo);

private:
    CDatabase* m_db;
    CLazyStatement m_idAzienda, m_idZona, m_idSede, m_perPartitaIva, m_perCodiceFiscale, m_perEntrambi,
        m_provincia, m_nuovaZona, m_sede, m_nuovaSede, m_scriviSede, m_scriviSedeTipo;
};

} // namespace varnel
