#pragma once
// The editor of one payment schedule: its header (company, date, description, subject,
// agent, direction, state, taxable amount, VAT, total, note) and the pages of its instalments
// and of the documents it covers. It edits the caller's schedule and stores it, header,
// instalments and links all or none, only when OK passes its checks.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "dblib/Decimal.h"
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboSocieta;
class CChildScadenzarioDocumenti;
class CChildScadenzarioScadenze;
class CDecimalCurrencyEdit;
class CDomainScadenzario;
class CDorvoTabCtrl;
class CExtComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgScadenzario : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScadenzario)
public:
    enum {
        IDD = 8152,
        IDC_SCADZ_SOCIETA = 9591,
        IDC_SCADZ_DATA = 9576,
        IDC_SCADZ_IMPONIBILE = 9584,
        IDC_SCADZ_CALCOLA_IVA = 9574,
        IDC_SCADZ_IVA = 9585,
        IDC_SCADZ_TOTALE = 9596,
        IDC_SCADZ_DESCRIZIONE = 9577,
        IDC_SCADZ_SOGGETTO = 9592,
        IDC_SCADZ_GET_SOGGETTO = 9583,
        IDC_SCADZ_UNGET_SOGGETTO = 9599,
        IDC_SCADZ_COLLABORATORE = 9603,
        IDC_SCADZ_GET_COLLABORATORE = 9605,
        IDC_SCADZ_PASSIVO = 9572,
        IDC_SCADZ_ATTIVO = 9573,
        IDC_SCADZ_APERTO = 9594,
        IDC_SCADZ_CHIUSO = 9595,
        IDC_SCADZ_NOTA = 9589,
        IDC_SCADZ_PAGINE = 9348,
    };

    CDlgScadenzario(QWidget* parent, CDatabase* database, CDomainScadenzario& scadenzario);
    ~CDlgScadenzario() override;

    // True (the default): the dialog's own save is one transaction; false: the caller's.
    void SetTransactionController(bool controller) { m_bTransController = controller; }
    // False: OK checks the schedule and rebuilds it from the dialog without storing it (the
    // caller stores it); true (the default) stores it.
    void SetAggiornaDatabase(bool aggiorna) { m_bAggiornaDatabase = aggiorna; }
    // Hands the instalments page a pending command (1 modify, 2 delete) for that instalment.
    void SetScadenzaOperation(int operazione, long idScadenza);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnScadzGetSoggetto();
    // What the subject chooser does after OK, for the partner chosen.
    void ImpostaSoggetto(long idSoggetto);
    void OnScadzUngetSoggetto();
    void OnChangeScadzImponibile();
    void OnChangeScadzIva();
    void MemorizzaSocieta();
    void OnScadzCalcolaIva();
    void OnScadzGetCollaboratore();
    void MemorizzaCollaboratore();
    void OnBnClickedScadzAttivo();
    void OnBnClickedScadzStatoAperto();
    void OnBnClickedScadzStatoChiuso();
    void OnDtnDatetimechangeScadzDataMovimento();

    bool CheckFields();
    bool CheckChiusura();
    bool TotaliOk();
    void FromDialogToDomain();
    void FromDomainToDialog();
    void SincronizzaAttivoPassivo(bool toDomain, bool withRadios);

    CChildScadenzarioScadenze* Scadenze() const { return m_pScadenze; }
    CChildScadenzarioDocumenti* Documenti() const { return m_pDocumenti; }

    CExtComboBox* m_comboSocieta;
    QDateEdit* m_data;
    CDecimalCurrencyEdit* m_editImponibile;
    QPushButton* m_btnCalcolaIva;
    CDecimalCurrencyEdit* m_editIva;
    CDecimalCurrencyEdit* m_editTotale;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnNoSoggetto;
    CExtComboBox* m_comboCollaboratore;
    QPushButton* m_btnCollaboratore;
    QRadioButton* m_radioPassivo;
    QRadioButton* m_radioAttivo;
    QRadioButton* m_radioAperto;
    QRadioButton* m_radioChiuso;
    QPlainTextEdit* m_editNota;
    CDorvoTabCtrl* m_tabCtrl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void SelezionaSocieta();
    void SelezionaCollaboratore();
    void MostraTotale();
    bool Salva(bool nuovo);

    CDomainScadenzario& m_scadenzario;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboCollaboratore> m_beanCollaboratore;
    CChildScadenzarioScadenze* m_pScadenze = nullptr;
    CChildScadenzarioDocumenti* m_pDocumenti = nullptr;
    int m_nAttivo = -1;
    int m_nStato = 0;
    int m_nPrecisione = 2;
    bool m_bTransController = true;
    bool m_bAggiornaDatabase = true;
    bool m_bCaricamento = false;
    int m_nOperazioneScadenza = 0;
    long m_lIdScadenza = -1;
};
