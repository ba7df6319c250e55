#pragma once
// The landed cost of the goods of a purchase document: for each article line a price in the
// foreign currency, converted at the exchange rate, plus the duty by the article's duty
// percentage and a share of the freight by volume, give the complete unit price. OK stores the
// valuation with the document and, on request, the complete price into the lines and the
// articles' net cost, all in one transaction.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDorvoListEditableCtrl;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgValutazioneAcquisti : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgValutazioneAcquisti)
public:
    enum EColumn {
        eCodice,
        eDescrizione,
        eUm,
        ePezziConfezione,
        eQuantita,
        ePrezzoUsd,
        ePrezzoEuro,
        eTipo, // data word: the line's ID
        eLunghezza,
        eLarghezza,
        eAltezza,
        eVolume,
        eDazio,
        eCostoDazio,
        eCostoTrasporto,
        ePrezzoCompleto,
        eColonne
    };
    // The commands of "Calcola".
    enum ECommand {
        eCalcolaPrezziEuro = 100,
        eCaricaDazio = 101,
        eCaricaVolumiConfezioni = 102,
        eCaricaVolumiArticolo = 103,
        eCalcolaCosti = 104,
        eChiudiMenu = 105,
    };

    explicit CDlgValutazioneAcquisti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgValutazioneAcquisti() override;

    long m_lIdDocumento = -1;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void LoadDocumento(long idDocumento);
    void LoadVociDocumento(long idDocumento);
    void LoadPercentualeDazio();
    void LoadVolumeArticolo();
    void LoadVolumeConfezione();
    void CalcolaCostiEuro();
    void CalcolaCosti();
    void AggiornaTotali();
    int TrovaVoceDocumento(long idVoce) const;

    void OnBnClickedValacqDocumentoGet();
    void OnBnClickedValacqDocumentoMostra();
    void OnBnClickedValacqDocumentoRicarica();
    void OnBnClickedValacqCalcola();
    // The menu of "Calcola", each entry's data its command; the caller deletes it.
    QMenu* CreateMenuCalcola(QWidget* parent) const;
    // Runs a command of "Calcola"; database errors are shown.
    void EseguiComando(int command);

    QLineEdit* m_editTipo;
    QLineEdit* m_editNumero;
    QLineEdit* m_editData;
    QPushButton* m_btnDocumento;
    QPushButton* m_btnMostra;
    QPushButton* m_btnRicarica;
    QPushButton* m_btnCalcola;
    CDorvoListEditableCtrl* m_List;
    CDecimalNumEdit* m_editCambio;
    CDecimalCurrencyEdit* m_editCostoTrasportoM3;
    CDecimalCurrencyEdit* m_editTotaleTrasporto;
    CDecimalCurrencyEdit* m_editTotaleDazio;

private:
    // The decimals a column's amounts are rounded to; -1 for the columns without amounts.
    int Decimali(int column) const;
    Decimal Cella(int row, int column) const;
    void ImpostaCella(int row, int column, const Decimal& value);
    // The freight rate and the exchange rate from their edits; false (message shown) when
    // one holds no number.
    bool LeggiEdit();
    enum EValoriArticolo { eDaArticolo, eDaConfezione };
    void LoadValoriArticoli(bool dazio, bool volumi, EValoriArticolo fonte);
    void Salva(bool rivalutaCmp, bool aggiornaCostoNetto);

    QString m_strDataDocumento;
    QString m_strNumeroDocumento;
    QString m_strTipoDocumento;
    int m_nPrecisioneTotali = 2;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;
    int m_nPrecisioneDazio = 2;
};
