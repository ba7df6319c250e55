/*
 * Splits a bill in two ways: into equal parts, or by the quantities one diner pays. Amounts go
 * through ImportoRiga, so line totals, sums and the search for a price round alike. In an equal
 * split the last part absorbs the rounding: PrezzoParte works out the rest of the line and
 * PrezzoPerImporto looks for a price that yields it.
 */
#include "warehouse/counter/RipartizioneConto.h"

#include "data/warehouse/DomainRounding.h"

namespace RipartizioneConto {

QString TestoNumeroContiNonValido() {
    return QStringLiteral("ATTENZIONE!!\nIl numero dei conti deve essere almeno 1.");
}

Decimal QuotaParte(const Decimal& totale, int n, int parte, int precisione) {
    if (n <= 1)
        return totale;
    const Decimal quota = Rounded(totale / Decimal(n), precisione);
    if (parte < n)
        return quota;
    // The rest can also be the smaller part: 200 into 3 gives 66.67, 66.67 and 66.66.
    return totale - quota * Decimal(n - 1);
}

std::vector<Decimal> QuantitaPagate(const std::vector<SRiga>& righe) {
    std::vector<Decimal> quantita;
    quantita.reserve(righe.size());
    // The quantity carried from row to row. An article with 2 sets it, a plain variant below also
    // gets 2, and an INFO5 row with 1 raises it to 3 for itself and the rows after it.
    Decimal corrente(0);
    for (const SRiga& r : righe) {
        if (r.tipo == u'A') {
            corrente = r.dividi;
        } else if (r.tipo == u'B') {
            if (r.servizio)
                corrente = Decimal(1);
            else if (r.coperto)
                corrente = r.dividi;
            else if (r.info5)
                corrente = corrente + r.dividi;
        } else if (r.tipo == u'R') {
            // An "R" row pays nothing but leaves the carried quantity alone for the rows below.
            quantita.push_back(Decimal(0));
            continue;
        }
        quantita.push_back(corrente > Decimal(0) ? corrente : Decimal(0));
    }
    return quantita;
}

Decimal ImportoRiga(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto, int precisione) {
    return Rounded(quantita * prezzo * (Decimal(1) - sconto / Decimal(100)), precisione);
}

STotali Totali(const std::vector<SRiga>& righe, int precisione) {
    STotali t;
    const std::vector<Decimal> quantita = QuantitaPagate(righe);
    for (size_t i = 0; i < righe.size(); ++i) {
        if (quantita[i].IsZero() || quantita[i] < Decimal(0))
            continue;
        if (!righe[i].prezzoIvato.IsZero())
            t.pezzi += quantita[i];
        // Each line is rounded before it is added: two lines of 0.495 make 1.00, not 0.99.
        t.totale += ImportoRiga(quantita[i], righe[i].prezzoIvato, righe[i].sconto, precisione);
    }
    return t;
}

Decimal PrezzoPerImporto(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto,
                         const Decimal& importo, int precisionePrezzi, int precisioneTotali, bool& esatto) {
    esatto = true;
    if (ImportoRiga(quantita, prezzo, sconto, precisioneTotali) == importo)
        return prezzo;
    const Decimal netto = quantita * (Decimal(1) - sconto / Decimal(100));
    // A zero quantity or a 100% discount makes every price charge 0, and the division below would
    // fail.
    if (netto.IsZero()) {
        esatto = importo.IsZero();
        return prezzo;
    }
    // The price nearest the amount, then a step of the precision either way.
    const Decimal vicino = Rounded(importo / netto, precisionePrezzi);
    Decimal passo(1);
    for (int i = 0; i < precisionePrezzi; ++i)
        passo = passo / Decimal(10);
    // Rounding the price can miss the amount: for 3 pieces and 10.00 at two decimals, 3.33, 3.34
    // and 3.32 charge 9.99, 10.02 and 9.96, so 3.33 is returned with esatto false.
    for (const Decimal& prova : {vicino, vicino + passo, vicino - passo})
        if (ImportoRiga(quantita, prova, sconto, precisioneTotali) == importo)
            return prova;
    esatto = false;
    return vicino;
}

Decimal PrezzoParte(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto, const Decimal& importo,
                    int n, int parte, int precisionePrezzi, int precisioneTotali, bool& esatto) {
    esatto = true;
    // One piece at 10.00 into 3 gives 3.33 for the first two parts; the last has 3.34 left, which
    // a price of 3.34 charges exactly.
    const Decimal quota = n <= 1 ? prezzo : Rounded(prezzo / Decimal(n), precisionePrezzi);
    if (n <= 1 || parte < n)
        return quota;
    // The last part: the rest of the line's total after the other parts' lines.
    const Decimal resto = importo - ImportoRiga(quantita, quota, sconto, precisioneTotali) * Decimal(n - 1);
    return PrezzoPerImporto(quantita, quota, sconto, resto, precisionePrezzi, precisioneTotali, esatto);
}

} // namespace RipartizioneConto
