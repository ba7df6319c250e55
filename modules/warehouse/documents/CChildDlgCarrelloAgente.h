#pragma once
// The agent's cart: the invoicing cart with the agent's line editor and the "*" mark of an
// article line (its sixth information text), shown in the price cell.
#include "warehouse/documents/CChildDlgCarrelloFatturazione.h"

class CChildDlgCarrelloAgente : public CChildDlgCarrelloFatturazione {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloAgente)
public:
    CChildDlgCarrelloAgente(QWidget* parent, CDatabase* database, CDomainDocumento* documento);

    static constexpr COLORREF COLORE_SEGNO = RGB(249, 213, 4);
    static constexpr DWORD DATO_SEGNO = 42;

    void CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) override;

protected:
    CDlgVoceDocumentoRegistry::EEditor Editor() const override { return CDlgVoceDocumentoRegistry::eAgente; }
    void ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) override;
    void RigaUnita(CDomainVoceDocumento& unita, const CDomainVoceDocumento& aggiunta) override;
};
