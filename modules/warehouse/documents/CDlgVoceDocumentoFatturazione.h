#pragma once
// The editor of one line of a sales document (insert, modify, view), the base of every line
// editor of the carts. The cart hands it the document's context (module, company, partner,
// causal, a preset article code, the operation), runs it modally and takes the edited line
// back with GetRighe; the editor never writes to the database.
//
// Line types: "A" article line, "B" priced line without an article, "R" description only.
// All amounts are Decimal values kept unrounded while the user types: the edits show them at
// their precision, and the line rounds them when it is stored. A value the editor sets never
// runs another handler: the handlers answer only what the user typed.
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "warehouse/documents/LineEditorSteps.h"
#include <memory>

class CBeanComboIva;
class CProcessGeneraVoceDocumentoMagazzinoDaArticolo;
class CProcessRicercaArticoloMagazzino;
class CBeanComboTipoRigaDocumento;
class CBeanComboUnitaMisura;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDomainArticolo;
class CExtComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class CDlgVoceDocumentoFatturazione : public CDorvoFormDialog, public line_editor_steps::EditorDiUnaRiga {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoFatturazione)
public:
    enum {
        IDD = 8166,
        IDC_VOCEDOC_TIPO_RIGA = 9742,
        IDC_VOCEDOC_CODICE_ARTICOLO = 9705,
        IDC_VOCEDOC_SELEZ_COD_ARTICOLO = 9739,
        IDC_VOCEDOC_CODICE_EAN = 9706,
        IDC_VOCEDOC_PZ_X_CONF = 9721,
        IDC_VOCEDOC_UM = 9745,
        IDC_VOCEDOC_SELEZ_UM = 9740,
        IDC_VOCEDOC_DESCRIZIONE = 9709,
        IDC_VOCEDOC_QUANTITA = 9728,
        IDC_VOCEDOC_SCONTA_IVA = 9734,
        IDC_VOCEDOC_QUANTITA_OMAGGIO = 9369,
        IDC_VOCEDOC_LBL_QUANTITA_OMAGGIO = 9718,
        IDC_VOCEDOC_QUANTITA_EVASA = 9730,
        IDC_VOCEDOC_LBL_QUANTITA_EVASA = 9717,
        IDC_VOCEDOC_QUANTITA_DA_EVADERE = 9729,
        IDC_VOCEDOC_LBL_QUANTITA_DA_EVADERE = 9716,
        IDC_VOCEDOC_PREZZO = 9722,
        IDC_VOCEDOC_IVA = 9712,
        IDC_VOCEDOC_IVA_SELEZIONA = 9714,
        IDC_VOCEDOC_PREZZO_IVATO = 9723,
        IDC_VOCEDOC_SCONTO1 = 9735,
        IDC_VOCEDOC_PROVVIGIONE = 9725,
        IDC_VOCEDOC_LBL_PROVVIGIONE = 9715,
        IDC_VOCEDOC_CODICE_CLIENTE = 9701,
        IDC_VOCEDOC_NOME_CLIENTE = 9704,
        IDC_VOCEDOC_LISTINO = 9703,
        IDC_VOCEDOC_BTN_LISTINO = 9970,
        IDC_VOCEDOC_FASCIA_SCONTO = 9702,
        IDC_VOCEDOC_BTN_FASCIA_SCONTO = 9863,
        IDC_VOCEDOC_IMPORTO = 9743,
        IDC_VOCEDOC_IMPORTO_NETTO = 9744,
        IDC_VOCEDOC_NETTO_UNITARIO = 9978,
        IDC_VOCEDOC_VALORIZZAZIONE_OMAGGIO = 8505,
        IDC_VOCEDOC_LBL_VALORIZZAZIONE_OMAGGIO = 8506,
        IDC_VOCEDOC_NOTE = 9826,
        IDC_VOCEDOC_MOSTRA_NOTE = 8420,
    };

    CDlgVoceDocumentoFatturazione(QWidget* parent, CDatabase* database);
    // The derived editors' templates.
    CDlgVoceDocumentoFatturazione(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoFatturazione() override;

    // The cart's side.
    void SetOperation(EDorvoWindowOperation operation) override { CDorvoFormDialog::SetOperation(operation); }
    void SetIdModulo(int idModulo) override { m_lIdModulo = idModulo; }
    void SetIdSocieta(long idSocieta) override { m_lIdSocieta = idSocieta; }
    void SetAzienda(const CDomainAzienda* azienda) override { m_pAzienda = azienda; }
    void SetCausale(const CDomainCausaleMagazzino* causale) override;
    void SetCausale(const CDomainCausaleMagazzino& causale) { SetCausale(&causale); }
    void SetCodice(const QString& codice) override { m_strCodiceArticolo = codice; }
    void LockSelezCodArticolo(int lock) override;
    using EditorDiUnaRiga::FromDomainToDialog;
    int DoModal() override;

    // The operations the derived editors extend, in their order.
    virtual void SetScontaIVA(long scontaIva);
    void FromDialogToDomain(CDomainVoceDocumento& voce) override;
    void FromDomainToDialog(const CDomainVoceDocumento& voce) override;
    virtual void AbilitaControlliTipoRiga(char tipo);
    virtual void InizializzaControlliTipoRiga(char tipo);
    virtual void CalcolaTotali();
    virtual void ShowDisponibilitaArticolo(const QString&) {}
    virtual void Init(CDatabase* database);
    virtual bool ControllaCampiInseriti();
    virtual void ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia);

    // The gift mode of the chosen gift type: 1 none, 0 taxable gift, -1 total gift, 1 goods. A line
    // the list cannot show (sold at its price with VAT) keeps its own while the gift type shown for
    // it stays.
    long GetScontaIVA() const;
    const Decimal& GetMargineApplicato() const { return m_margineApplicato; }
    const Decimal& GetFattoreSconto() const { return m_fattoreSconto; }
    void ClearAllDialogControls();
    // After the checks of the derived editors: marks a changed sale price of an article line
    // of a customer order or of a sale to a customer (INFO6 "*").
    void VerificaModificaPrezzoVendita();

    BOOL OnInitDialog() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return ControllaCampiInseriti(); }
    bool OnEventUpdate() override { return ControllaCampiInseriti(); }

    // The handlers (also run by the derived editors).
    void OnChangeVocedocQuantita();
    void ChangeVocedocPrezzoePz();
    void OnSelchangeVocedocScontaIva();
    void OnSelchangeVocedocTipoRiga();
    void OnCbnSelchangeVocedocUm();
    void OnSelchangeVocedocIvaCodice();
    void OnVocedocSelezCodArticolo();
    void OnVocedocSelezUnitaMisura();
    void OnVocedocIvaSeleziona();
    void OnBnClickedVocedocListino();
    void OnBnClickedVocedocScontisticaCategoria();
    void CaricaScontiAzienda();
    void EnableSconti(bool enable);
    void CalcolaFattoreSconto();

    // The controls.
    CExtComboBox* m_cmbTipoRiga;
    QLineEdit* m_editCodiceArticolo;
    QPushButton* m_btnSelezCodArticolo;
    QLineEdit* m_editCodiceEan;
    QLineEdit* m_editPzXConf;
    CExtComboBox* m_cmbUm;
    QPushButton* m_btnSelezUm;
    QLineEdit* m_editDescrizione;
    CDecimalNumEdit* m_editQuantita;
    QComboBox* m_cmbScontaIva;
    CDecimalNumEdit* m_editQuantitaOmaggio;
    QLabel* m_lblQuantitaOmaggio;
    CDecimalNumEdit* m_editQuantitaEvasa;
    QLabel* m_lblQuantitaEvasa;
    CDecimalNumEdit* m_editQuantitaDaEvadere;
    QLabel* m_lblQuantitaDaEvadere;
    CDecimalCurrencyEdit* m_editPrezzo;
    CExtComboBox* m_cmbIva;
    QPushButton* m_btnIvaSeleziona;
    CDecimalCurrencyEdit* m_editPrezzoIvato;
    CDecimalPercentageEdit* m_editSconto[4];
    CDecimalPercentageEdit* m_editProvvigione;
    QLabel* m_lblProvvigione;
    QLabel* m_lblCliente;
    QLineEdit* m_editCodiceCliente;
    QLineEdit* m_editNomeCliente;
    QLineEdit* m_editListino;
    QPushButton* m_btnListino;
    QLineEdit* m_editFasciaSconto;
    QPushButton* m_btnFasciaSconto;
    CDecimalCurrencyEdit* m_editImporto;
    CDecimalCurrencyEdit* m_editImportoNetto;
    CDecimalCurrencyEdit* m_editNettoUnitario;
    CDecimalPercentageEdit* m_editValorizzazioneOmaggio;
    QLabel* m_lblValorizzazioneOmaggio;
    QPlainTextEdit* m_editNote;
    QCheckBox* m_chkMostraNote;

    // The line's and the partner's price list and band.
    CDomainInformazioneSconti m_infoScontiVoce;
    CDomainInformazioneSconti m_infoScontiAzienda;

protected:
    CDatabase* DatabaseRighe() const override { return GetDatabase(); }
    // The line's combos with their beans.
    line_editor_steps::ComboRiga Combo() const;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool IsOrdine() const { return m_causale.IsOrdine(); }
    bool Modificabile() const { return m_bModificabile; }
    char TipoRiga() const;
    // Opens (editable) or locks a control: edits read-only without tab stop, the others disabled.
    void Apri(QWidget* control, bool open) { line_editor_steps::ApriCampo(control, open); }
    // The values into the edits (without running any handler).
    void MostraValori();
    void Mostra(CDecimalNumEdit* edit, const Decimal& value);
    // The gift type, pieces per package as a multiplier (at least 1), the unit's coefficient
    // (a stored 0 counts 1).
    int GetIndiceOmaggio() const;
    long MoltiplicatorePezzi() const;
    static Decimal Coefficiente(const Decimal& value);
    void AggiornaPrezzoIvato();
    void RendiPrezziPositivi(bool positivi);
    void AggiornaColori();
    void SpiegaCampiBloccati();
    void AggiornaEditFascia();
    // True while the editor sets values itself (a change then runs no handler).
    bool Impostando() const { return m_nImpostando != 0; }
    // A grid of the derived editor's controls, placed above the OK and Cancel buttons.
    void AggiungiGriglia(QLayout* grid);
    // A menu item: its text, the id it stands for, checked, default.
    QAction* AggiungiVoceMenu(QMenu& menu, const QString& testo, const QString& id, bool checked,
                              bool predefinita = false);
    // The head of a menu of price lists or discount bands: the company's item (the default one),
    // then, where the company has its own, the base item (empty id); `idVoce` is checked.
    void AggiungiTestaMenu(QMenu& menu, const QString& testoAzienda, const QString& idAzienda,
                           const QString& testoBase, const QString& idVoce);
    // The chosen item of a menu opened below the button, right-aligned, the button pressed.
    QAction* ApriMenu(QMenu& menu, QPushButton* button);

    // The context.
    long m_lIdVoce = -1;
    long m_lIdModulo = 6;
    long m_lIdSocieta = -1;
    const CDomainAzienda* m_pAzienda = nullptr;
    CDomainCausaleMagazzino m_causale;
    bool m_bLockCodArticolo = false;

    // Texts.
    QString m_strCodiceArticolo;
    QString m_strCodiceEan;
    QString m_strDescrizione;
    QString m_strPzXConf = QStringLiteral("1");
    QString m_strNote;
    bool m_bMostraNote = true;
    int m_nIndiceOmaggio = 0;
    // The flag of the line shown when the gift types have none for it, and the type shown for it.
    long m_lScontaIvaFuoriLista = 0;
    int m_nIndiceFuoriLista = -1;

    // Values.
    Decimal m_prezzoVenditaRiferimento = Decimal(0);
    Decimal m_aliquota = Decimal(0);
    Decimal m_prezzo = Decimal(0);
    Decimal m_prezzoIvato = Decimal(0);
    Decimal m_nettoUnitario = Decimal(0);
    Decimal m_sconto[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    Decimal m_provvigione = Decimal(0);
    Decimal m_quantita = Decimal(1);
    Decimal m_quantitaDaEvadere = Decimal(0);
    Decimal m_quantitaEvasa = Decimal(0);
    Decimal m_quantitaOmaggio = Decimal(0);
    Decimal m_quantitaOmaggioPagata = Decimal(0);
    Decimal m_valorizzazioneOmaggio = Decimal(0);
    Decimal m_importo = Decimal(0);
    Decimal m_importoNetto = Decimal(0);
    Decimal m_fattoreSconto = Decimal(1);
    Decimal m_costoNetto = Decimal(0);
    Decimal m_prezzoListinoUfficiale = Decimal(0);
    Decimal m_ricarico = Decimal(0);
    Decimal m_margine = Decimal(0);
    Decimal m_margineApplicato = Decimal(0);
    Decimal m_coefficienteUm = Decimal(1);
    Decimal m_prezzoCompleto = Decimal(0);
    long m_lGestisciGiacenze = 0;
    long m_lGestisciLotti = 0;
    // The unit combo holds the article's own units.
    bool m_bUmAlternative = false;
    bool m_bPrezzoVenditaModificato = false;
    bool m_bProponiUltimoPrezzo = false;
    bool m_bModificabile = true;

    // The configuration.
    QString m_strTipoVoceDefault;
    QString m_strIvaDefault;
    QString m_strUmDefault;
    int m_nPrecisioneQuantita = 0;
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneIva = 0;
    int m_nNumeroSconti = 0;
    bool m_bOmaggiAvanzati = false;
    bool m_bVenditaConfezione = false;
    bool m_bModificaPrezzo = false;
    bool m_bModificaSconti = false;
    long m_lFasceSconto = 0;
    long m_lListiniMultipli = 0;
    bool m_bProponiUltimoPrezzoAcquisto = false;
    bool m_bProponiUltimoPrezzoVendita = false;

    std::unique_ptr<CBeanComboTipoRigaDocumento> m_beanTipoRiga;
    std::unique_ptr<CBeanComboIva> m_beanIva;
    std::unique_ptr<CBeanComboUnitaMisura> m_beanUm;
    std::unique_ptr<CProcessRicercaArticoloMagazzino> m_ricerca;
    std::unique_ptr<CProcessGeneraVoceDocumentoMagazzinoDaArticolo> m_genera;

    // Built under one settings scope: each setting read once for the whole construction. The
    // derived editors build under the scope of their own construction.
    CDlgVoceDocumentoFatturazione(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                  const CConfigReader::CReadOnce& scope);
    // Reads the settings of the editor family and its processes into the scope, in one query.
    static const CConfigReader::CReadOnce& LeggiImpostazioni(CDatabase* database,
                                                             const CConfigReader::CReadOnce& scope);

private:
    void CostruisciControlli();
    void Collega();
    // Runs a handler only for what the user typed.
    template <class Fn> void SeDigitato(Fn fn);
    void LeggiDigitato(CDecimalNumEdit* edit, Decimal& value);
    // 0 while the editor sets values itself.
    int m_nImpostando = 0;
    // While the controls of a line type are set: EnableSconti leaves the colours to the end.
    bool m_bColoriRinviati = false;
    // The settings read while the editor was built, served again when it is shown.
    QHash<QString, QString> m_impostazioniTrovate;
    QStringList m_impostazioniMancanti;
};
