#pragma once
// The counter-sale screen of ordinary warehouse articles: warehouse documents and lines, the
// article of a scanned code (scale barcodes with the price or the weight in them included),
// the article's lot, the stock check, the list's columns with in-place editing of quantity,
// price and discount, and the totals under the list.
#include "controls/CDorvoListOwner.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDesk.h"

#include <memory>

class CProcessGeneraVoceDocumentoMagazzinoDaArticolo;
class CProcessGetDisponibilitaArticolo;
class CProcessRicercaArticoloMagazzino;

class CChildDeskMagazzino : public CChildDesk, public CDorvoListOwner {
    Q_OBJECT
public:
    enum { IDD = 8065 };
    // The list's columns.
    enum EColonna {
        cEan = 0,
        cArticolo,
        cDescrizione,
        cUm,
        cQuantita,
        cPzConf,
        cPrezzoIvato,
        cPrezzo,
        cPrezzoAcquisto,
        cSconto,
        cIdIva,
        cIva,
        cTotale,
        cTipo,
        cInfo3,
        cInfo4,
        cInfo5,
        cLotto,
        cNumeroColonne
    };
    // The data word of column cTipo on a promotion's discount row (the letter M).
    static constexpr DWORD kMarcaScontoPromozione = 77;

    CChildDeskMagazzino(QWidget* parent, CDatabase* database);
    CChildDeskMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CChildDeskMagazzino() override;

    bool OnEventPreLoad() override;

    CDomainDocumento* AllocaDocumento() override;
    void RilasciaDocumento(CDomainDocumento*& documento) override;
    CDomainVoceDocumento* AllocaVoceDocumento() override;
    void RilasciaVoceDocumento(CDomainVoceDocumento* voce) override;
    // Its columns that every counter screen has.
    static const ColonneRiga kColonneRiga;
    void FromListaToDomain(int row, CDomainVoceDocumento& voce) override;
    void FromListaToDomain(CDomainDettaglioDocumento& dettaglio) override;
    void FromDomainToLista(int row, const CDomainVoceDocumento& voce) override;
    void FromDomainToLista(const CDomainDettaglioDocumento& dettaglio) override;
    CDomainVoceDocumento& GetDomainVoceDocumento() override { return m_voce; }
    void SetPromozioneRiga(long row, long promozione) override;
    void SetRigaScontoPromozione(long row) override;
    bool IsRigaScontoPromozione(long row) override;
    long GetPromozioneRiga(long row) override;
    void ClearControls() override;
    bool CancellaRiga(int row) override;
    void InterrogaGiacenze(int row) override;
    void InserisciColonne() override;
    bool LoadArticolo() override;
    void AggiornaTotali() override;
    QString GetCodiceEAN(const QString& articolo) override;

    // True when the quantity may be sold: no stock check configured, the stock read failed,
    // the stock covers it together with the article's rows already in the list, or the user
    // confirms it anyway.
    bool IsArticoloDisponibile(const Decimal& quantita, const QString& articolo);

    // The in-place edits of the list (begin: non-zero refuses; end: non-zero accepts).
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

protected:
    // The lot of a new line chosen from the article's lots (a required choice); false when
    // none was chosen.
    virtual bool ScegliLotto(const QString& articolo, long& anno, long& numero);
    // Reads a scale barcode's weight or price field: `digits` digits before the point.
    static bool LeggiCampoBilancia(const QString& code, int digits, Decimal& value);

private:
    void Init();
    void ImpostaLotto();

    CDomainVoceDocumentoMagazzino m_voce;
    // A fresh line at the default VAT, made once: every new current line is a copy of it.
    std::unique_ptr<CDomainVoceDocumentoMagazzino> m_voceVuota;
    std::unique_ptr<CProcessRicercaArticoloMagazzino> m_pRicerca;
    std::unique_ptr<CProcessGeneraVoceDocumentoMagazzinoDaArticolo> m_pGenera;
    std::unique_ptr<CProcessGetDisponibilitaArticolo> m_pDisponibilita;
};
