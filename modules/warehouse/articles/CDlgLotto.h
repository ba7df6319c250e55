#pragma once
// The form of one lot: year and number (the code with its check digit), the supplier's code,
// the article, creation and expiry dates kept in step with a number of days, the loaded and
// unloaded quantities with the stock they leave, and whether the lot is closed. A new lot gets
// the next free number of its year.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainLotto.h"

class CDateTimeCtrlVuoto;
class CDecimalNumEdit;
class CExtComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CDlgLotto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgLotto)
public:
    enum {
        IDD = 8007,
        IDC_LOTTO_ANNO = 9281,
        IDC_LOTTO_NUMERO = 9284,
        IDC_LOTTO_CHECK = 9301,
        IDC_LOTTO_CODICE = 9297,
        IDC_LOTTO_CODICE_FORNITORE = 9298,
        IDC_LOTTO_ARTICOLO_ID = 9306,
        IDC_LOTTO_ARTICOLO_DESCRIZIONE = 9309,
        IDC_LOTTO_ARTICOLO_SEL = 8348,
        IDC_LOTTO_DATA_CREAZIONE = 9311,
        IDC_LOTTO_GIORNI = 9981,
        IDC_LOTTO_DATA_SCADENZA = 9300,
        IDC_LOTTO_QT_CARICATA = 8820,
        IDC_LOTTO_QT_SCARICATA = 8816,
        IDC_LOTTO_QT_GIACENZA = 8817,
        IDC_LOTTO_STATO = 8818,
    };

    explicit CDlgLotto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgLotto() override;

    QString GetCodice() const { return m_lotto.Get_CODICE(); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The handlers of the user's changes.
    void OnEnChangeAnno();
    void OnEnChangeNumero();
    void OnEnChangeGiorni();
    void OnDataCreazioneCambiata();
    void OnDataScadenzaCambiata();
    void OnQuantitaCambiata();
    void OnArticoloSel();

    // The lot being edited: callers set its code (modify, view) or its article (insert).
    CDomainLotto m_lotto;

    QLineEdit* m_editAnno;
    QLineEdit* m_editNumero;
    QLineEdit* m_editCheck;
    QLineEdit* m_editCodice;
    QLineEdit* m_editCodiceFornitore;
    QLineEdit* m_editArticoloId;
    QLineEdit* m_editArticoloDescrizione;
    QPushButton* m_btnArticoloSel;
    QDateTimeEdit* m_dataCreazione;
    QLineEdit* m_editGiorni;
    CDateTimeCtrlVuoto* m_dataScadenza;
    CDecimalNumEdit* m_editCaricata;
    CDecimalNumEdit* m_editScaricata;
    CDecimalNumEdit* m_editGiacenza;
    CExtComboBox* m_cmbStato;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The checks before saving; each refusal says why and focuses the field to correct.
    bool ControllaCampi();
    // The expiry from the creation date and the days typed (none when the text is empty).
    void ScadenzaDaGiorni();
    void MostraCodice();
    // The days text without running its handler.
    void ImpostaGiorni(const QString& testo);

    Decimal m_giacenza;
    int m_nPrecisioneQuantita = 3;
    bool m_bImpostando = false;
};
