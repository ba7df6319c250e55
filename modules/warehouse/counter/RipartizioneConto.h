#pragma once
// The arithmetic of the bill splits, on plain values so that it runs without the screen.
//
// Equal split: a bill of `totale` into `n` parts: every part but the last is the share
// rounded to the precision; the last takes what is left, so that the parts add up to the
// bill (100 into 3: 33.33, 33.33, 33.34). A line's price is shared the same way.
//
// Split by quantities: what the current diner pays of each row of the bill.
#include "dblib/Decimal.h"
#include <QString>
#include <vector>

namespace RipartizioneConto {

// The text shown when the number of bills is below 1.
QString TestoNumeroContiNonValido();
// A number of bills that can be split into.
inline bool NumeroContiValido(int n) {
    return n >= 1;
}
// Part `parte` (1 to n) of `totale` split into n parts (n at least 1).
Decimal QuotaParte(const Decimal& totale, int n, int parte, int precisione);

// One row of the bill in split mode.
struct SRiga {
    QChar tipo;            // first letter of "Tipo riga"
    bool servizio = false; // the service line ("B" with the service description)
    bool coperto = false;  // the cover line ("B" with the cover description)
    bool info5 = false;    // "INFO5" not empty (a "B" row of its own, not a variant)
    Decimal dividi;        // what the diner pays of the row ("Dividi", 0 when empty)
    Decimal prezzoIvato;   // "Prezzo (i.i.)"
    Decimal sconto;        // "Sc. 1", a percentage (0 when empty)
};
struct STotali {
    Decimal totale = Decimal(0);
    Decimal pezzi = Decimal(0);
};
// What the diner pays of each row: an article row its split quantity, the service line 1, the
// cover line its own split quantity (it heads the bill: no dish's quantity is its own), a
// variant row (type "B" without INFO5) the quantity of the article above it, a "B" row with
// INFO5 that quantity plus its own split quantity, "R" rows nothing; a row of another type
// the quantity of the row above. The sale, the totals and what comes off the bill all follow
// these quantities, so that a dish's variants are paid and taken off with it.
std::vector<Decimal> QuantitaPagate(const std::vector<SRiga>& righe);
// The totals of what the diner pays; pieces count the quantities of the priced rows. Each row
// charges its quantity at its price less its discount, rounded half away from zero to
// `precisione` as a line of the receipt is.
STotali Totali(const std::vector<SRiga>& righe, int precisione = 2);

// Equal split, every line at its share: the price of part `parte` (1 to n) of a line of
// `quantita` at `prezzo` less `sconto` %, whose line total is `importo`. Every part but the last
// has the price divided by n; the last a price that makes its line the rest of `importo`, so
// that the parts of the line add up to it. `esatto` is false when no price at the precision
// makes the last part's line exactly the rest (then the caller charges the rest as one piece).
Decimal PrezzoParte(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto, const Decimal& importo,
                    int n, int parte, int precisionePrezzi, int precisioneTotali, bool& esatto);
// The price at the precision, `prezzo` itself when it does, at which a line of `quantita` less
// `sconto` % charges exactly `importo`; `esatto` false when none near it does.
Decimal PrezzoPerImporto(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto,
                         const Decimal& importo, int precisionePrezzi, int precisioneTotali, bool& esatto);
// The line total of a quantity at a price less a discount, as a receipt line charges it.
Decimal ImportoRiga(const Decimal& quantita, const Decimal& prezzo, const Decimal& sconto, int precisione);

} // namespace RipartizioneConto
