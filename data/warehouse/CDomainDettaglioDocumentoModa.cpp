/*
 * Keeps the lines of fashion documents, where a garment is told apart by scale, size and colour as
 * well as by article. Merging and totals stay in the base class, which works through the hooks
 * given here. The import reads a stored document's lines straight from their rows: each becomes a
 * temporary line that is marked with its origin, adjusted by the causal and only then added.
 */
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "data/warehouse/DomainRows.h"

CDomainDettaglioDocumentoModa::CDomainDettaglioDocumentoModa(CDatabase* database)
    : CDomainDettaglioDocumento(database) {}

CDomainDettaglioDocumentoModa::~CDomainDettaglioDocumentoModa() = default;

CDomainDettaglioDocumentoModa* CDomainDettaglioDocumentoModa::Clone() const {
    return new CDomainDettaglioDocumentoModa(*this);
}

CDomainVoceDocumentoModa* CDomainDettaglioDocumentoModa::operator[](int index) {
    return dynamic_cast<CDomainVoceDocumentoModa*>(RefAt(index));
}

bool CDomainDettaglioDocumentoModa::AggiungiDettaglio(long idDocumento, bool merge) {
    if (!GetDatabase())
        return false;
    return domain_rows::Shown([&] {
        long causaleId = -1;
        if (!domain_rows::ReadRows<CDocumentoSet>(
                GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(idDocumento)}, {}, true,
                [&](const CDocumentoSet& rs) { causaleId = rs.m_ID_CAUSALE; }))
            return false;
        CDomainCausaleMagazzino causale(GetDatabase());
        causale.Set_ID(causaleId);
        causale.DB_Load();
        domain_rows::ReadRows<CVociDocumentoModaLoadSet>(GetDatabase(), QStringLiteral("ID_DOCUMENTO = ?"),
                                                         {qlonglong(idDocumento)}, QStringLiteral("ID"),
                                                         false, [&](const CVociDocumentoModaLoadSet& rs) {
                                                             CDomainVoceDocumentoModa line(GetDatabase());
                                                             line.FromRecordset(rs);
                                                             // The mark comes before Add, because a line merges
                                                             // only with lines of the same kind of origin and Add
                                                             // makes that choice.
                                                             MarcaOrigine(line, causale);
                                                             if (ImportaQuantitaRiga(causale, line))
                                                                 Add(&line, merge);
                                                         });
        return true;
    });
}

CDomainVoceDocumento* CDomainDettaglioDocumentoModa::NuovaVoce() const {
    return new CDomainVoceDocumentoModa(GetDatabase());
}

void CDomainDettaglioDocumentoModa::AssegnaVoce(CDomainVoceDocumento& target,
                                                const CDomainVoceDocumento& source) const {
    auto* moda = dynamic_cast<CDomainVoceDocumentoModa*>(&target);
    const auto* sourceModa = dynamic_cast<const CDomainVoceDocumentoModa*>(&source);
    // With both lines of the fashion class its own assignment is called, which a plain assignment
    // between base references does not select.
    if (moda && sourceModa)
        *moda = *sourceModa;
    else
        target = source;
}

bool CDomainDettaglioDocumentoModa::IsVoceDellaClasse(const CDomainVoceDocumento& line) const {
    return dynamic_cast<const CDomainVoceDocumentoModa*>(&line) != nullptr;
}

QString CDomainDettaglioDocumentoModa::ChiaveIndice(const CDomainVoceDocumento& line) const {
    const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(&line);
    // A line of another class has no garment to look up and gets the empty key.
    if (!moda)
        return {};
    // The separator keeps the parts apart: without it article "AB" with scale "1" and article "A"
    // with scale "B1" would both begin with "AB1".
    const QChar sep(0x1F);
    return moda->Get_ID_ARTICOLO() + sep + moda->Get_ID_SCALA_TAGLIA() + sep + moda->Get_ID_TAGLIA() + sep +
           moda->Get_ID_COLORE();
}
