#pragma once
// The fashion cart: the warehouse cart over garment lines (size scale, size and colour),
// whose article rows are edited a garment at a time: every row of the article at the chosen
// row's price, VAT rate and discounts goes to the editor together.
#include "warehouse/documents/CChildDlgCarrelloMagazzino.h"

class CChildDlgCarrelloModa : public CChildDlgCarrelloMagazzino {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloModa)
public:
    enum {
        COL_SCALA_TAGLIA = 31,
        COL_TAGLIA = 32,
        COL_COLORE = 33,
    };
    static CChildDlgCarrelloModa* New(QWidget* parent, CDatabase* database, CDomainDocumento* documento);

    using CChildDlgCarrelloMagazzino::ModificaRiga;
    CDomainVoceDocumento* GetNuovaVoceDocumento() override;
    CProcessRicercaArticolo* NewProcessRicercaArticolo() override;
    CProcessGeneraVoceDocumentoDaArticolo* NewProcessGeneraVoceDocumentoDaArticolo() override;
    void MostraRiga(int riga) override;
    int ModificaRiga(int riga) override;

protected:
    CChildDlgCarrelloModa(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    const std::vector<SColonna>& Colonne() const override;
    CDlgVoceDocumentoRegistry::EEditor Editor() const override { return CDlgVoceDocumentoRegistry::eModa; }
    CDomainDettaglioDocumento* NuoveRighe() const override;
    void ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) override;
    // The rows edited with `riga` selected (only it unless it is an article line) and their
    // lines: the editor's answer.
    int EditorSuCapo(int riga, IDlgVoceDocumento& editor, CDomainDettaglioDocumento& righe);
};
