#pragma once
// One instalment of a payment schedule: its dates, amount, payment type, fulfilment state,
// note and the payments that settle it. It edits the caller's instalment and writes it back
// on OK; with SetAggiornaDatabase(true) it also stores it (a failed store keeps the dialog
// open and the instalment as it was). It only links and unlinks payments, never changes one.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "dblib/Decimal.h"
#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

class CDomainScadenza;
class CDecimalCurrencyEdit;
class CDorvoListCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgScadenza : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScadenza)
public:
    enum {
        IDD = 8151,
        IDR_ACCELERATORI = 8179,
        IDC_SCAD_DESCRIZIONE = 9615,
        IDC_SCAD_SOGGETTO = 9616,
        IDC_SCAD_ATTIVO = 9618,
        IDC_SCAD_DATAREG = 9606,
        IDC_SCAD_DATASCAD = 9607,
        IDC_SCAD_IMPORTO = 9611,
        IDC_SCAD_PAGASCAD = 9614,
        IDC_SCAD_DATAPAG = 9604,
        IDC_SCAD_TIPOPAG = 9617,
        IDC_SCAD_TIPOPAG_LISTA = 9805,
        IDC_SCAD_NONEVASA = 9609,
        IDC_SCAD_EVASA = 9610,
        IDC_SCAD_NOTA = 9613,
        IDC_SCAD_ASSOCIA = 9602,
        IDC_SCAD_VISUALIZZA = 9620,
        IDC_SCAD_DISSOCIA = 9608,
        IDC_SCAD_TOTALE = 9619,
        IDC_SCAD_EFFETTI = 9612,
    };

    CDlgScadenza(QWidget* parent, CDatabase* database, CDomainScadenza& scadenza);
    ~CDlgScadenza() override;

    void SetAggiornaDatabase(bool aggiorna) { m_bAggiornaDatabase = aggiorna; }
    void SetIDSocieta(long id) { m_lIdSocieta = id; }
    long GetIDSocieta() const { return m_lIdSocieta; }
    CDomainScadenza& GetScadenza() { return m_scadenza; }

    // The payments' chooser: the payments windows register it; it answers the chosen
    // payment keys, or nothing when the user cancelled. Without it "Aggiungi" and "Mostra"
    // tell that the function is not available yet.
    using SelettoreEffetti = std::function<std::optional<QList<long>>(CDlgScadenza& dialogo)>;
    using VisualizzaEffetto = std::function<void(QWidget* parent, CDatabase* database, long idEffetto)>;
    static void RegistraEffetti(SelettoreEffetti selettore, VisualizzaEffetto visualizza);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT id) override;

    bool CheckFields();
    void OnDatetimechangeScadDatascad();
    void OnScadPagascad();
    void OnDatetimechangeScadDatapag();
    void OnScadAssociaEffetti();
    void OnScadDissociaEffetti();
    void OnScadTipoPagLista();
    void OnScadVisualizzaEffetto();
    void OnBnClickedScadEvasa();
    void OnBnClickedScadEvasaSi();
    void OnCbnSelchangeScadTipoPag();
    // Appends the payments by key (read from EFFETTO_COMPLETO by registration date); a
    // payment already listed is told by its type, date and amount and not added again.
    void AggiungiEffetti(const QList<long>& ids);
    // The payment keys of the list, in row order.
    QList<long> Effetti() const;

    QLineEdit* m_editDescrizione;
    QLineEdit* m_editSoggetto;
    QComboBox* m_comboAttivo;
    QDateEdit* m_dataRegistrazione;
    QDateEdit* m_dataScadenza;
    CDecimalCurrencyEdit* m_editImporto;
    QCheckBox* m_chkPagaScadenza;
    QCheckBox* m_chkDataPagamento;
    QDateEdit* m_dataPagamento;
    QComboBox* m_comboTipoPagamento;
    QPushButton* m_btnTipoPagamento;
    QRadioButton* m_radioNonEvasa;
    QRadioButton* m_radioEvasa;
    QPlainTextEdit* m_editNota;
    QPushButton* m_btnAssocia;
    QPushButton* m_btnVisualizza;
    QPushButton* m_btnDissocia;
    CDecimalCurrencyEdit* m_editTotale;
    CDorvoListCtrl* m_listEffetti;

private:
    void RiempiComboTipoPagamento();
    void SelezionaTipoPagamento();
    void MemorizzaTipoPagamento();
    void PagamentoAllaScadenza();
    void InserisciColonne();
    void AggiornaTotaleEffetti();
    bool CheckChiusura();
    void FromDomainToDialog();
    void FromDialogToDomain();
    void ColoraTipoPagamento();
    bool Salva(bool nuovo);
    // The payment rows of EFFETTO_COMPLETO for the keys, by registration date.
    void LeggiEffetti(const QList<long>& ids, const std::function<void(const QVariantList&)>& riga);

    CDomainScadenza& m_scadenza;
    int m_nPrecisione = 2;
    bool m_bAggiornaDatabase = false;
    long m_lIdSocieta = -1;
    bool m_bSincronizza = false;
};
