#pragma once
// The cart of warehouse and counter documents: the agent's cart with the net amount, the
// purchase price, the applied margin, the EAN code and the lot, and the valuation button.
#include "warehouse/documents/CChildDlgCarrelloAgente.h"

class CChildDlgCarrelloMagazzino : public CChildDlgCarrelloAgente {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloMagazzino)
public:
    enum {
        COL_IMPORTO_NETTO = 26,
        COL_PREZZO_ACQUISTO = 27,
        COL_MARGINE = 28,
        COL_EAN = 29,
        COL_LOTTO = 30,
    };
    static CChildDlgCarrelloMagazzino* New(QWidget* parent, CDatabase* database, CDomainDocumento* documento);

    void AggiornaColonne() override;
    bool OnEventPostLoad() override;
    // The 31 columns of the warehouse carts.
    static std::vector<SColonna> ColonneMagazzino();

protected:
    CChildDlgCarrelloMagazzino(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    const std::vector<SColonna>& Colonne() const override;
    CDlgVoceDocumentoRegistry::EEditor Editor() const override {
        return CDlgVoceDocumentoRegistry::eMagazzino;
    }
};
