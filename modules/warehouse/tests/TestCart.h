#pragma once
// The carts of the tests and the benchmarks: small variants of the document line cart over
// warehouse lines, with the code, description, quantity and price columns.
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <vector>

namespace test_cart {

// Code, description, quantity and price.
inline const std::vector<CChildDlgCarrello::SColonna>& ColonneArticolo() {
    static const std::vector<CChildDlgCarrello::SColonna> colonne = {
        {QStringLiteral("Codice"), 80, 0, 0, true, true,
         [](const CDomainVoceDocumento& v) { return v.Get_ID_ARTICOLO(); }},
        {QStringLiteral("Descrizione"), 200, 0, 0, true, true,
         [](const CDomainVoceDocumento& v) { return v.Get_DESCRIZIONE(); }},
        {QStringLiteral("Qta"), 60, 1, 0, true, true,
         [](const CDomainVoceDocumento& v) { return v.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false); }},
        {QStringLiteral("Prezzo"), 80, 1, 0, true, true,
         [](const CDomainVoceDocumento& v) { return v.Get_PREZZO_PZ().ToString2(LOCALE_INVARIANT, false); }},
    };
    return colonne;
}

// A cart whose lines come only from the document or from the caller (no line editors), with
// the columns given (kept by reference: they outlive the cart).
class CCarrelloSoloDocumento : public CChildDlgCarrello {
public:
    CCarrelloSoloDocumento(QWidget* parent, CDatabase* database, CDomainDocumento* documento,
                           const std::vector<SColonna>& colonne = ColonneArticolo())
        : CChildDlgCarrello(parent, database, documento), m_colonne(colonne) {}
    using CChildDlgCarrello::AggiungiRiga;
    using CChildDlgCarrello::ModificaRiga;
    BOOL Create(QWidget* parent) override { return CDorvoChildDialog::Create(IDD, parent); }
    CDomainVoceDocumento* GetNuovaVoceDocumento() override {
        return new CDomainVoceDocumentoMagazzino(GetDatabase());
    }
    int AggiungiRiga() override { return -1; }
    void MostraRiga(int) override {}
    int ModificaRiga(int) override { return -1; }
    void AggiornaColonne() override {}
    const std::vector<SColonna>& Colonne() const override { return m_colonne; }

private:
    const std::vector<SColonna>& m_colonne;
};

} // namespace test_cart
