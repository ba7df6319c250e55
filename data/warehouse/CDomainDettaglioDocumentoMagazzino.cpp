/*
 * Supplies what the line collection needs for warehouse documents: the line class it creates and
 * accepts, how a line is copied, and the article code as the key for finding equal lines. A stored
 * document is imported by loading it whole and passing its lines and its causal to the overload
 * that takes both.
 */
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

CDomainDettaglioDocumentoMagazzino::CDomainDettaglioDocumentoMagazzino(CDatabase* database)
    : CDomainDettaglioDocumento(database) {}

CDomainDettaglioDocumentoMagazzino::~CDomainDettaglioDocumentoMagazzino() = default;

CDomainDettaglioDocumentoMagazzino* CDomainDettaglioDocumentoMagazzino::Clone() const {
    return new CDomainDettaglioDocumentoMagazzino(*this);
}

bool CDomainDettaglioDocumentoMagazzino::AggiungiDettaglio(long idDocumento, bool merge) {
    if (!GetDatabase())
        return false;
    CDomainDocumentoMagazzino altro(GetDatabase());
    altro.Set_ID(idDocumento);
    if (!altro.Load_DOCUMENTO() || !altro.Load_DOCUMENTI_ASSOCIATI() || !altro.Load_DETTAGLIO())
        return false;
    // A virtual call: a derived collection that overrides this overload, as the restaurant one
    // does, takes the loaded lines in its own way.
    return AggiungiDettaglio(altro.Get_CAUSALE(), altro.Get_DETTAGLIO(), merge);
}

CDomainVoceDocumento* CDomainDettaglioDocumentoMagazzino::NuovaVoce() const {
    return new CDomainVoceDocumentoMagazzino(GetDatabase());
}

void CDomainDettaglioDocumentoMagazzino::AssegnaVoce(CDomainVoceDocumento& target,
                                                     const CDomainVoceDocumento& source) const {
    target = source;
}

bool CDomainDettaglioDocumentoMagazzino::IsVoceDellaClasse(const CDomainVoceDocumento& line) const {
    return dynamic_cast<const CDomainVoceDocumentoMagazzino*>(&line) != nullptr;
}

QString CDomainDettaglioDocumentoMagazzino::ChiaveIndice(const CDomainVoceDocumento& line) const {
    return line.Get_ID_ARTICOLO();
}
