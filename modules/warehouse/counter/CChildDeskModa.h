#pragma once
// The counter-sale screen of fashion articles, sold by the garment (an article in a size
// scale, size and colour): fashion documents and lines, the garment of a scanned EAN code or
// of an article code with its size and colour, the stock of the garment, the list with three
// more columns, in-place editing and the totals.
#include "controls/CDorvoListOwner.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/counter/CChildDesk.h"

#include <memory>

class CProcessGeneraVoceDocumentoModaDaArticolo;
class CProcessGetDisponibilitaArticoloModa;
class CProcessRicercaArticoloModa;

class CChildDeskModa : public CChildDesk, public CDorvoListOwner {
    Q_OBJECT
public:
    enum { IDD = 8066 };
    static constexpr int IDC_SCALA_TAGLIA = 8903;
    static constexpr int IDC_TAGLIA = 8910;
    static constexpr int IDC_COLORE = 8883;
    enum EColonna {
        cEan = 0,
        cArticolo,
        cDescrizione,
        cScalaTaglia,
        cTaglia,
        cColore,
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
        cNumeroColonne
    };
    static constexpr DWORD kMarcaScontoPromozione = 77;

    CChildDeskModa(QWidget* parent, CDatabase* database);
    ~CChildDeskModa() override;

    bool OnEventPreLoad() override;
    // The garment's columns and fields take the room beside the list: the panes are in tool windows.
    bool PannelliInFinestre() const override { return true; }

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
    // Opens the garment list of the article: the chosen garment's EAN code (its size and
    // colour into the fields), empty when none was chosen.
    QString GetCodiceEAN(const QString& articolo) override;

    bool IsArticoloDisponibile(const Decimal& quantita, const QString& articolo, const QString& scala,
                               const QString& taglia, const QString& colore);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    QLineEdit* GetEditScalaTaglia() const { return m_editScalaTaglia; }
    QLineEdit* GetEditTaglia() const { return m_editTaglia; }
    QLineEdit* GetEditColore() const { return m_editColore; }

private:
    bool CercaCapo(const QString& codice);

    QLineEdit* m_editScalaTaglia = nullptr;
    QLineEdit* m_editTaglia = nullptr;
    QLineEdit* m_editColore = nullptr;
    CDomainVoceDocumentoModa m_voce;
    std::unique_ptr<CDomainVoceDocumentoModa> m_voceVuota;
    std::unique_ptr<CProcessRicercaArticoloModa> m_pRicerca;
    std::unique_ptr<CProcessGeneraVoceDocumentoModaDaArticolo> m_pGenera;
    std::unique_ptr<CProcessGetDisponibilitaArticoloModa> m_pDisponibilita;
};
