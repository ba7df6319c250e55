#pragma once
// The cart of a restaurant order: warehouse lines where a dish (an article line) is followed
// by its variant lines; the dish and its variants are edited, shown and deleted as one
// group. Bold font, taller rows, no totals shown, no move buttons, no promotions.
#include "warehouse/documents/CChildDlgCarrello.h"

class CDomainDettaglioDocumento;
class IDlgVoceDocumento;
class QFont;

class CChildDlgCarrelloComanda : public CChildDlgCarrello {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloComanda)
public:
    enum { IDD_COMANDA = 8027 };
    CChildDlgCarrelloComanda(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    ~CChildDlgCarrelloComanda() override;

    using CChildDlgCarrello::AggiungiRiga;
    using CChildDlgCarrello::ModificaRiga;
    BOOL Create(QWidget* parent) override;
    CDomainVoceDocumento* GetNuovaVoceDocumento() override;
    int AggiungiRiga() override;
    void MostraRiga(int riga) override;
    int ModificaRiga(int riga) override;
    int EliminaRigheSelezionate(int riga) override;
    void AggiornaColonne() override;
    void CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) override;
    bool ApplicaPromozioni(CDomainDettaglioDocumento&) override { return false; }
    bool OnEventPreLoad() override;

    // The first row of the group of `riga` (the dish above it, row 0 when none) and the row
    // after its last.
    std::pair<int, int> Gruppo(int riga) const;

protected:
    const std::vector<SColonna>& Colonne() const override;
    // The template of the pane.
    virtual UINT Template() const { return IDD_COMANDA; }
    // The group of `riga` selected and read into `righe`, the editor opened on it.
    int EditorSuGruppo(int riga, IDlgVoceDocumento& editor, CDomainDettaglioDocumento& righe);
    // Hides the totals: the restaurant panes do not show them.
    void NascondiTotali();
    bool IsArticolo(int riga) const;

    QFont* m_pFontLista = nullptr;
};
