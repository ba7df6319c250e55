#pragma once
// The cart of invoicing documents and the base of every warehouse-type cart: 26 columns
// (code to full price; the price list, discount band, notes, unit coefficient and full price
// hidden for good, they only carry their values), warehouse lines, the invoicing line editor.
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"

class IDlgVoceDocumento;

class CChildDlgCarrelloFatturazione : public CChildDlgCarrello {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloFatturazione)
public:
    CChildDlgCarrelloFatturazione(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    ~CChildDlgCarrelloFatturazione() override;

    // The column indexes.
    enum {
        COL_CODICE = 0,
        COL_DESCRIZIONE = 1,
        COL_UM = 2,
        COL_PZXC = 3,
        COL_PREZZO = 4,
        COL_PREZZO_IVATO = 5,
        COL_QTA = 6,
        COL_QTA_OMAGGIO = 7,
        COL_QTA_OMAGGIO_PAGATA = 8,
        COL_QTA_EVASA = 9,
        COL_QTA_DA_EVADERE = 10,
        COL_IMPONIBILE = 11,
        COL_ID_IVA = 12,
        COL_ALIQUOTA = 13,
        COL_SCONTO1 = 14,
        COL_SCONTO4 = 17,
        COL_SCONTA_IVA = 18,
        COL_PROVVIGIONE = 19,
        COL_ID_SCONTO = 20,
        COL_ID_LISTINO = 21,
        COL_TIPO = 22,
        COL_NOTE = 23,
        COL_COEFFICIENTE_UM = 24,
        COL_PREZZO_COMPLETO = 25,
    };

    using CChildDlgCarrello::AggiungiRiga;
    using CChildDlgCarrello::ModificaRiga;
    BOOL Create(QWidget* parent) override;
    CDomainVoceDocumento* GetNuovaVoceDocumento() override;
    int AggiungiRiga() override;
    void MostraRiga(int riga) override;
    int ModificaRiga(int riga) override;
    void AggiornaColonne() override;
    void CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) override;
    CProcessRicercaArticolo* NewProcessRicercaArticolo() override;
    CProcessGeneraVoceDocumentoDaArticolo* NewProcessGeneraVoceDocumentoDaArticolo() override;

    // The invariant text of a number, as many decimals as it carries.
    static QString Numero(const Decimal& valore);
    // The 26 columns every warehouse-type cart starts with.
    static std::vector<SColonna> ColonneFatturazione();

protected:
    const std::vector<SColonna>& Colonne() const override;
    void ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) override;
    // The line editor of the cart's kind.
    virtual CDlgVoceDocumentoRegistry::EEditor Editor() const {
        return CDlgVoceDocumentoRegistry::eFatturazione;
    }
    // A new empty set of the cart's lines.
    virtual CDomainDettaglioDocumento* NuoveRighe() const;
    // The editor on the lines (the first shown), modal: its answer.
    int EditorSuRighe(IDlgVoceDocumento& editor, const CDomainDettaglioDocumento& righe);
};
