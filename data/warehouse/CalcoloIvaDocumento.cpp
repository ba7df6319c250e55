#include "data/warehouse/CalcoloIvaDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"

Decimal CalcoloIvaDocumento::round(const Decimal& value) const {
    return Rounded(value, m_precisione);
}

CalcoloIvaDocumento::Parte& CalcoloIvaDocumento::parte(const QString& codice, const Decimal& aliquota) {
    std::vector<Parte>& parti = m_codici[codice];
    for (Parte& p : parti)
        if (p.aliquota == aliquota)
            return p;
    Parte nuova;
    nuova.aliquota = aliquota;
    parti.push_back(nuova);
    return parti.back();
}

void CalcoloIvaDocumento::AddVoce(const CDomainVoceDocumento& voce, const Decimal& X) {
    const QString& tipo = voce.Get_TIPO();
    if (!tipo.isEmpty() && tipo.at(0) == QLatin1Char('R'))
        return;
    m_precisione = voce.GetPrecisionePrezzi();
    Parte& p = parte(voce.Get_ID_IVA(), voce.Get_ALIQUOTA_IVA());
    if (p.aliquota < Decimal(0)) {
        p.imponibile += voce.Get_TOTALE_IMPONIBILE(X);
        p.ivaRighe += voce.Get_TOTALE_IVA(X);
        p.netto += voce.Get_TOTALE_IMPORTO_NETTO(X);
        p.importo += voce.Get_TOTALE_IMPORTO();
    } else if (voce.IsValoreDaIvato()) {
        p.ivato = true;
        p.totaleIvato += voce.Get_TOTALE(X);
        p.importoIvato += voce.Get_TOTALE_IMPORTO_IVATO();
    } else {
        p.imponibile += voce.Get_TOTALE_IMPONIBILE(X);
        p.netto += voce.Get_TOTALE_IMPORTO_NETTO(X);
        p.importo += voce.Get_TOTALE_IMPORTO();
    }
}

void CalcoloIvaDocumento::AddImponibile(const QString& codice, const Decimal& aliquota, const Decimal& imponibile) {
    Parte& p = parte(codice, aliquota);
    p.imponibile += round(imponibile);
    if (p.aliquota < Decimal(0))
        p.ivaRighe += round(imponibile * aliquota / Decimal(100));
}

CalcoloIvaDocumento::Importi CalcoloIvaDocumento::importi(const Parte& p) const {
    Importi out;
    out.imponibile = p.imponibile;
    out.netto = p.netto;
    out.importo = p.importo;
    if (p.aliquota < Decimal(0)) {
        out.iva = p.ivaRighe;
        return out;
    }
    out.iva = round(p.imponibile * p.aliquota / Decimal(100));
    if (p.ivato) {
        // What the lines charged, the VAT taken out once for the rate.
        const Decimal divisore = Decimal(100) + p.aliquota;
        const Decimal netto = round(p.totaleIvato * Decimal(100) / divisore);
        out.imponibile += netto;
        out.iva += p.totaleIvato - netto;
        out.netto += netto;
        out.importo += round(p.importoIvato * Decimal(100) / divisore);
    }
    return out;
}

std::vector<QString> CalcoloIvaDocumento::GetCodici() const {
    std::vector<QString> codici;
    codici.reserve(m_codici.size());
    for (const auto& [codice, parti] : m_codici)
        codici.push_back(codice);
    return codici;
}

CalcoloIvaDocumento::Importi CalcoloIvaDocumento::GetImporti(const QString& codice) const {
    Importi somma;
    const auto it = m_codici.find(codice);
    if (it == m_codici.end())
        return somma;
    for (const Parte& p : it->second) {
        const Importi i = importi(p);
        somma.imponibile += i.imponibile;
        somma.iva += i.iva;
        somma.netto += i.netto;
        somma.importo += i.importo;
    }
    return somma;
}

CalcoloIvaDocumento::Importi CalcoloIvaDocumento::GetTotali() const {
    Importi somma;
    for (const auto& [codice, parti] : m_codici) {
        const Importi i = GetImporti(codice);
        somma.imponibile += i.imponibile;
        somma.iva += i.iva;
        somma.netto += i.netto;
        somma.importo += i.importo;
    }
    return somma;
}
