#include "warehouse/counter/RipartizioneConto.h"

#include "warehouse/DomainRounding.h"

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

STotali Totali(const std::vector<SRiga>& righe) {
    STotali t;
    Decimal corrente(0);
    const Decimal zero(0);
    for (const SRiga& r : righe) {
        if (r.tipo == u'A') {
            corrente = r.dividi;
        } else if (r.tipo == u'B') {
            if (r.servizio)
                corrente = Decimal(1);
            else if (r.info5)
                corrente = corrente + r.dividi;
        } else if (r.tipo == u'R') {
            continue;
        }
        if (corrente > zero) {
            if (!r.prezzoIvato.IsZero())
                t.pezzi += corrente;
            t.totale += corrente * r.prezzoIvato;
        }
    }
    return t;
}

} // namespace RipartizioneConto
