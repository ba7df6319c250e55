/*
 * Sums a document's lines and expenses by VAT code and, within a code, by rate, and turns the sums
 * into taxable amount, VAT, net and gross only when a getter asks. Both Add methods reach their
 * running sum through parte; GetImporti rounds each rate through importi and adds the results, and
 * GetTotali adds up the codes. No result is stored, so amounts can be read between additions, at
 * the totals' precision left by the last line counted.
 */
#include "data/warehouse/CalcoloIvaDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"

Decimal CalcoloIvaDocumento::round(const Decimal& value) const {
    return Rounded(value, m_precisione);
}

Decimal CalcoloIvaDocumento::roundTotali(const Decimal& value) const {
    return Rounded(value, m_precisioneTotali);
}

CalcoloIvaDocumento::Parte& CalcoloIvaDocumento::parte(const QString& codice, const Decimal& aliquota) {
    std::vector<Parte>& parti = m_codici[codice];
    // One code can hold several rates: lines under the same code at 10 and at 22 make two entries,
    // each rounded separately. The reference returned points into the vector, so it must not be
    // kept across another call that may append.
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
    // Leaves before the precisions are taken, so a reference line changes neither the sums nor the
    // rounding.
    if (!tipo.isEmpty() && tipo.at(0) == QLatin1Char('R'))
        return;
    m_precisione = voce.GetPrecisionePrezzi();
    m_precisioneTotali = voce.GetPrecisioneTotali();
    Parte& p = parte(voce.Get_ID_IVA(), voce.Get_ALIQUOTA_IVA());
    // Tested before the priced-with-VAT case, so a negative rate never sets ivato and never
    // reaches the division in importi.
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
    // The rate's amounts as the document states them, at the totals' precision: each rounded
    // once (a VAT worked at the prices' precision and rounded again to the totals' could be a
    // cent off: 1,021 at 22 % is 1,02 + 0,22, not 1,02 + 0,23).
    Importi out;
    out.imponibile = roundTotali(p.imponibile);
    out.netto = roundTotali(p.netto);
    out.importo = roundTotali(p.importo);
    if (p.aliquota < Decimal(0)) {
        out.iva = roundTotali(p.ivaRighe);
        return out;
    }
    // Must come before the VAT-inclusive net is added to out.imponibile below, or that net would
    // be taxed a second time.
    out.iva = roundTotali(out.imponibile * p.aliquota / Decimal(100));
    if (p.ivato) {
        // What the lines charged, the VAT taken out once for the rate.
        const Decimal divisore = Decimal(100) + p.aliquota;
        const Decimal totale = roundTotali(p.totaleIvato);
        // At two decimals, 10,00 charged at 22 % gives 1000 / 122 = 8,20 and leaves 1,80 of VAT.
        // Taking the VAT as the remainder keeps the sum at exactly 10,00.
        const Decimal netto = roundTotali(totale * Decimal(100) / divisore);
        out.imponibile += netto;
        out.iva += totale - netto;
        out.netto += netto;
        out.importo += roundTotali(roundTotali(p.importoIvato) * Decimal(100) / divisore);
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
        // Adds amounts already rounded, so the document's totals equal the sum of the codes as
        // listed.
        const Importi i = GetImporti(codice);
        somma.imponibile += i.imponibile;
        somma.iva += i.iva;
        somma.netto += i.netto;
        somma.importo += i.importo;
    }
    return somma;
}
