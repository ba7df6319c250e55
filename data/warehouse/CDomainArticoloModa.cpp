/*
 * Loads a fashion article with one query and, on request, its garments with a second, then answers
 * garment lookups from memory. DB_Load fills the fields through FromRecordset and appends the
 * variants to m_varianti. The GetCapo overloads search only that list, so they find nothing until
 * the garments have been loaded.
 */
#include "data/warehouse/CDomainArticoloModa.h"
#include "warehouse/CArticoloModaCompletoSet.h"
#include "warehouse/CCapoSet.h"
#include "data/warehouse/DomainRows.h"

CDomainArticoloModa::CDomainArticoloModa(CDatabase* database) : CDomainArticolo(database) {}

CDomainArticoloModa::~CDomainArticoloModa() = default;

bool CDomainArticoloModa::DB_Load(bool loadGarments) {
    if (Get_ID().isEmpty())
        return false;
    return domain_rows::Shown([&] {
        // Copied before the first read, so both queries use the key that was asked for, whatever
        // FromRecordset stores in the object.
        const QVariantList id{Get_ID()};
        if (!domain_rows::ReadRows<CArticoloModaCompletoSet>(
                GetDatabase(), QStringLiteral("ID = ?"), id, {}, true,
                [this](CArticoloModaCompletoSet& rs) { FromRecordset(rs); }))
            return false;
        // The outcome of this second read is not used: an article with no garments still counts as
        // loaded.
        if (loadGarments)
            domain_rows::ReadRows<CCapoSet>(GetDatabase(), QStringLiteral("ID_ARTICOLO = ?"), id,
                                            QStringLiteral("ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE"), false,
                                            [this](const CCapoSet& rs) {
                                                CDomainVarianteCapo variante;
                                                variante.Set_CAPO_ID_SCALA_TAGLIA(rs.m_ID_SCALA_TAGLIA);
                                                variante.Set_CAPO_ID_TAGLIA(rs.m_ID_TAGLIA);
                                                variante.Set_CAPO_ID_COLORE(rs.m_ID_COLORE);
                                                variante.Set_CAPO_CODICE_EAN(rs.m_CODICE_EAN);
                                                variante.Set_CAPO_RN(rs.m_RN);
                                                m_varianti.append(variante);
                                            });
        return true;
    });
}

void CDomainArticoloModa::FromRecordset(CArticoloModaCompletoSet& rs) {
    // The qualified call reaches the base version; unqualified, the overload for this record set
    // would call itself without end.
    CDomainArticolo::FromRecordset(rs);
    m_ID_STAGIONE = rs.m_ID_STAGIONE;
    m_STAGIONE = rs.m_STAGIONE;
    m_ID_LINEA = rs.m_ID_LINEA;
    m_LINEA = rs.m_LINEA;
    m_ID_TESSUTO = rs.m_ID_TESSUTO;
    m_TESSUTO = rs.m_TESSUTO;
    ImpostaPrecisioni();
}

// Walks the list in order and stops at the first entry that match accepts. With garment numbers 3,
// 7, 7 in the list, looking for 7 gives the second entry, and looking for 9 gives the garment as
// constructed.
template <typename Match> CDomainCapoModa CDomainArticoloModa::Capo(Match&& match) const {
    CDomainCapoModa capo(GetDatabase());
    for (const CDomainVarianteCapo& variante : m_varianti)
        if (match(variante)) {
            // Article and variant are assigned through their own base types; season, line and
            // fabric belong to neither and are not carried over.
            static_cast<CDomainArticolo&>(capo) = *this;
            static_cast<CDomainVarianteCapo&>(capo) = variante;
            break;
        }
    return capo;
}

CDomainCapoModa CDomainArticoloModa::GetCapo(const QString& ean) const {
    return Capo([&](const CDomainVarianteCapo& v) { return v.Get_CAPO_CODICE_EAN() == ean; });
}

CDomainCapoModa CDomainArticoloModa::GetCapo(const QString& idScalaTaglia, const QString& idTaglia,
                                             const QString& idColore) const {
    return Capo([&](const CDomainVarianteCapo& v) {
        return v.Get_CAPO_ID_SCALA_TAGLIA() == idScalaTaglia && v.Get_CAPO_ID_TAGLIA() == idTaglia &&
               v.Get_CAPO_ID_COLORE() == idColore;
    });
}

CDomainCapoModa CDomainArticoloModa::GetCapo(long rn) const {
    return Capo([&](const CDomainVarianteCapo& v) { return v.Get_CAPO_RN() == rn; });
}
