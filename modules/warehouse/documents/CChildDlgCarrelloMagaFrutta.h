#pragma once
// The fruit-and-vegetable warehouse cart: the warehouse cart with the gross quantity and the
// packaging (number of packages, packaging and its weight).
#include "warehouse/documents/CChildDlgCarrelloMagazzino.h"

class CChildDlgCarrelloMagaFrutta : public CChildDlgCarrelloMagazzino {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloMagaFrutta)
public:
    enum {
        COL_QTA_LORDA = 31,
        COL_NUMERO_IMBALLI = 32,
        COL_IMBALLO = 33,
        COL_PESO_IMBALLO = 34,
    };
    static CChildDlgCarrelloMagaFrutta* New(QWidget* parent, CDatabase* database,
                                            CDomainDocumento* documento);

protected:
    CChildDlgCarrelloMagaFrutta(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    const std::vector<SColonna>& Colonne() const override;
    CDlgVoceDocumentoRegistry::EEditor Editor() const override {
        return CDlgVoceDocumentoRegistry::eMagaFrutta;
    }
};
