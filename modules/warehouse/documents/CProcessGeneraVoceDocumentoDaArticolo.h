#pragma once
// The document line proposed for an article: description, unit, VAT, purchase price, the sale
// or purchase price with its four discounts, the quantities and the commission, chosen from
// the article's own prices, the last price charged to the same partner, the partner's price
// list and discount band. The two subclasses build the line of their family; the values
// enter the line only through its setters, rounded to the line's own precisions.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include <memory>

class CDomainArticolo;
class CDomainAzienda;
class CDomainCausaleMagazzino;
class CDomainInformazioneSconti;
class CDomainVoceDocumento;

class CProcessGeneraVoceDocumentoDaArticolo : public CProcessClass {
public:
    CProcessGeneraVoceDocumentoDaArticolo(QWidget* parent, CDatabase* database);
    ~CProcessGeneraVoceDocumentoDaArticolo() override;
    // The base builds no line: false.
    bool Run() override { return false; }

    // Not owned; each takes effect at the next Run.
    void SetInformazioniSconti(const CDomainInformazioneSconti* info) { m_pInformazioniSconti = info; }
    void SetArticolo(const CDomainArticolo* articolo) { m_pArticolo = articolo; }
    void SetCausale(const CDomainCausaleMagazzino* causale) { m_pCausale = causale; }
    void SetQuantita(const Decimal& quantita) { m_quantita = quantita; }
    void SetIDSocieta(long id) { m_lIdSocieta = id; }
    void SetSoggetto(const CDomainAzienda* soggetto) { m_pSoggetto = soggetto; }
    void SetProponiUltimoPrezzoVendita(bool value) { m_bProponiUltimoPrezzoVendita = value; }
    // Off (the document editors', a line typed by its net price): the line's VAT-discount flag is
    // 1. On (the counters, which sell at the price with VAT): the line is sold at its price with
    // VAT (CDomainVoceDocumento::kPrezzoIvaInclusa), so that quantity x that price is its total;
    // a price found without its price with VAT is then charged at that price with VAT, never
    // at nothing.
    void SetPrezzoIvaInclusa(bool value) { m_bPrezzoIvaInclusa = value; }

    // The line of the last Run (owned by the process); null before the first.
    const CDomainVoceDocumento* GetVoceDocumento() const { return m_pVoce; }

    // A purchase line: the causal is set and its F_LISTINO is -1.
    bool IsAcquisto() const;

protected:
    // Fills the line from the inputs and makes it the process's line.
    void Genera(CDomainVoceDocumento& voce);
    const CDomainArticolo* Articolo() const { return m_pArticolo; }

private:
    void ImpostaQuantita();
    void ImpostaPrezzi();
    void ImpostaProvvigione();
    // The last price of the article with the partner: true when found.
    bool CercaUltimoPrezzo();
    void CercaListino();
    Decimal arrotondaPrezzo(const Decimal& value) const;
    Decimal arrotondaSconto(const Decimal& value) const;

    const CDomainInformazioneSconti* m_pInformazioniSconti = nullptr;
    const CDomainArticolo* m_pArticolo = nullptr;
    const CDomainCausaleMagazzino* m_pCausale = nullptr;
    const CDomainVoceDocumento* m_pVoce = nullptr;
    Decimal m_prezzo = Decimal(0);
    Decimal m_prezzoIvato = Decimal(0);
    Decimal m_sconto[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    Decimal m_provvigione = Decimal(0);
    Decimal m_quantita = Decimal(0);
    Decimal m_quantitaEvasa = Decimal(0);
    Decimal m_quantitaDaEvadere = Decimal(0);
    Decimal m_quantitaOmaggio = Decimal(0);
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneSconti = 0;
    bool m_bFasceSconto1 = false;
    bool m_bFasceSconto2 = false;
    bool m_bListiniMultipli = false;
    bool m_bProponiUltimoPrezzoAcquisto = false;
    bool m_bProponiUltimoPrezzoVendita = false;
    bool m_bPrezzoIvaInclusa = false;
    long m_lIdSocieta = -1;
    const CDomainAzienda* m_pSoggetto = nullptr;
};
