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
    return totale - quota * Decimal(n - 1);
}

std::vector<Decimal> QuantitaPagate(const std::vector<SRiga>& righe) {
    std::vector<Decimal> quantita;
    quantita.reserve(righe.size());
    Decimal corrente(0);
    for (const SRiga& r : righe) {
        if (r.tipo == u'A') {
            corrente = r.dividi;
        } else if (r.tipo == u'B') {
            if (r.servizio)
                corrente = Decimal(1);
            else if (r.info5)
                corrente = corrente + r.dividi;
        } else if (r.tipo == u'R') {
            quantita.push_back(Decimal(0));
            continue;
        }
        quantita.push_back(corrente > Decimal(0) ? corrente : Decimal(0));
    }
    return quantita;
}

STotali Totali(const std::vector<SRiga>& righe) {
    STotali t;
    const std::vector<Decimal> quantita = QuantitaPagate(righe);
    for (size_t i = 0; i < righe.size(); ++i) {
        if (quantita[i].IsZero() || quantita[i] < Decimal(0))
            continue;
        if (!righe[i].prezzoIvato.IsZero())
            t.pezzi += quantita[i];
        t.totale += quantita[i] * righe[i].prezzoIvato;
    }
    return t;
}

} // namespace RipartizioneConto
