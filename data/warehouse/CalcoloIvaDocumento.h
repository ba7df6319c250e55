#pragma once
// The amounts of a document by VAT code and rate, as an invoice states them: for each rate
// the taxable amount and the tax on it, that tax being the rate applied to that amount.
//
// - Lines priced without VAT (and the expenses): the rate's taxable amount is the sum of the
//   lines' taxable amounts and its VAT that sum x rate / 100, rounded once.
// - Lines sold at their price with VAT (SCONTA_IVA 2: counter, restaurant, fuel): the rate
//   keeps the sum of the lines' totals (what the register charged) and takes the VAT out of
//   it once: taxable = total / (1 + rate / 100) rounded, VAT the rest. Their net amount and
//   gross amount in the document's totals are worked the same way, so that net + VAT is what
//   the lines charged.
// - A rate below 0 is no VAT rate: its lines keep their own amounts, summed.
//
// A line's own VAT is only shown; the document's VAT is the sum of its rates'. Each rate's
// amounts are worked at "precisione/totali" and rounded once, half away from zero: the taxable
// amount of its lines priced without VAT, the VAT on that amount, and for the lines sold with
// VAT their total rounded to the totals first; the expenses are rounded to "precisione/prezzi"
// as they are added. No database.
#include "dblib/Decimal.h"
#include <QString>
#include <map>
#include <vector>

class CDomainVoceDocumento;

class CalcoloIvaDocumento {
public:
    // The amounts of one VAT code (or of the whole document).
    struct Importi {
        Decimal imponibile = Decimal(0);
        Decimal iva = Decimal(0);
        // The net amount after discounts and the amount before them (the lines' TOTALE_IMPORTO
        // and TOTALE_IMPORTO_NETTO as the document sums them).
        Decimal netto = Decimal(0);
        Decimal importo = Decimal(0);
    };

    // The precision the expenses are rounded to and the one each rate's amounts are worked at
    // (a line brings its own).
    CalcoloIvaDocumento(int precisionePrezzi, int precisioneTotali)
        : m_precisione(precisionePrezzi), m_precisioneTotali(precisioneTotali) {}
    int GetPrecisione() const { return m_precisione; }
    int GetPrecisioneTotali() const { return m_precisioneTotali; }

    // A line with the extra discount X; a reference line ("R") adds nothing.
    void AddVoce(const CDomainVoceDocumento& voce, const Decimal& X);
    // A taxable amount priced without VAT (an expense) at the code and rate.
    void AddImponibile(const QString& codice, const Decimal& aliquota, const Decimal& imponibile);

    // The codes met, in code order.
    std::vector<QString> GetCodici() const;
    // The amounts of a code (zero for a code never met) and of every code together.
    Importi GetImporti(const QString& codice) const;
    Importi GetTotali() const;

private:
    struct Parte {
        Decimal aliquota;
        // lines priced without VAT
        Decimal imponibile = Decimal(0);
        Decimal netto = Decimal(0);
        Decimal importo = Decimal(0);
        // lines sold at their price with VAT: their totals and their gross amounts with VAT
        Decimal totaleIvato = Decimal(0);
        Decimal importoIvato = Decimal(0);
        bool ivato = false;
        // a rate below 0 (or one no amount can be divided by): the lines' own amounts
        Decimal ivaRighe = Decimal(0);
    };
    Parte& parte(const QString& codice, const Decimal& aliquota);
    Importi importi(const Parte& p) const;
    Decimal round(const Decimal& value) const;
    Decimal roundTotali(const Decimal& value) const;

    int m_precisione;
    int m_precisioneTotali;
    std::map<QString, std::vector<Parte>> m_codici;
};
