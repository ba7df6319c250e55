#pragma once
// The reversal cart of a restaurant order: the order's lines with a "Storno" column where the
// user types, per line, the quantity to reverse (never above the line's quantity); the
// document receives only the lines with a reversal above 0, for that quantity. Adding,
// modifying, deleting, the catalogue and the other commands are off; showing works.
#include "warehouse/documents/CChildDlgCarrelloComanda.h"

class CChildDlgCarrelloStornoComanda : public CChildDlgCarrelloComanda {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloStornoComanda)
public:
    enum { IDD_STORNO = 8050, COL_STORNO = 4 };
    static constexpr COLORREF COLORE_STORNO = RGB(213, 249, 4);
    CChildDlgCarrelloStornoComanda(QWidget* parent, CDatabase* database, CDomainDocumento* documento);

    void InserisciColonne() override;
    void AggiornaColonne() override;
    void FromDialogToDomain() override;
    void CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) override;
    int AggiungiRigaImporto(const QString& descrizione, const Decimal& prezzo, const Decimal& prezzoIvato,
                            const QString& idIva) override;
    // The quantity typed in the row's "Storno" cell, 0 when empty.
    Decimal GetStorno(int riga) const;

protected:
    const std::vector<SColonna>& Colonne() const override;
    UINT Template() const override { return IDD_STORNO; }
    void ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) override;
    bool InizioModificaCella(int riga, int colonna) override;
    bool FineModificaCella(int riga, int colonna, const QString* testo) override;
};
