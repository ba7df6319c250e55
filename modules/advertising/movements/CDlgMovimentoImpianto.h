#pragma once
// The form of one site movement (a booking): company, number within the year of its date, date,
// state, causal, booking, commercial and invoicing subjects, and the lines, each booking a
// quantity of one advertising medium for a fortnight or for a range of dates at a price. It
// inserts (1), modifies (2), shows (3) or copies (4) a movement; the document is stored whole
// or not at all, its lines by key, so that the planning rows of a kept line stay with it.
//
// The lines' cells keep what the document needs: column 0 the medium's key as data, column 8
// whether the medium is booked by fortnight (1) or by dates (0), column 9 the line's key (-1
// for a line to insert; always -1 in a copy).
#include "data/advertising/CDomainDocumentoMovimentoImpianto.h"
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"

#include <memory>

class CBeanComboCausaleMovimentoImpianto;
class CBeanComboSocieta;
class CBeanComboStatoMovimentoImpianto;
class CDorvoListEditableCtrl;
class CExtComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CDlgMovimentoImpianto : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgMovimentoImpianto)
public:
    enum {
        IDD = 22200,
        IDR_ACCELERATORI = 22201,
        IDC_MOVIMP_SOCIETA = 22202,
        IDC_MOVIMP_NUMERO = 22203,
        IDC_MOVIMP_DATA = 22204,
        IDC_MOVIMP_STATO = 22205,
        IDC_MOVIMP_STATO_LISTA = 22206,
        IDC_MOVIMP_CAUSALE = 22207,
        IDC_MOVIMP_CAUSALE_LISTA = 22208,
        IDC_MOVIMP_PRENOTANTE_CODICE = 22209,
        IDC_MOVIMP_PRENOTANTE_NOME = 22210,
        IDC_MOVIMP_PRENOTANTE_LISTA = 22211,
        IDC_MOVIMP_PRENOTANTE_CANCELLA = 22212,
        IDC_MOVIMP_COMMERCIALE = 22213,
        IDC_MOVIMP_FATTURA_CODICE = 22214,
        IDC_MOVIMP_FATTURA_NOME = 22215,
        IDC_MOVIMP_FATTURA_LISTA = 22216,
        IDC_MOVIMP_FATTURA_CANCELLA = 22217,
        IDC_MOVIMP_VOCI = 22218,
        IDC_MOVIMP_AGGIUNGI = 22219,
        IDC_MOVIMP_ELIMINA = 22220,
        IDC_MOVIMP_MEZZI = 22221,
    };
    enum EColonna {
        COL_MEZZO,
        COL_QUANTITA,
        COL_DA_EVADERE,
        COL_EVASA,
        COL_PREZZO,
        COL_QUATTORDICINA,
        COL_DATA_DAL,
        COL_DATA_AL,
        COL_NOTA1,
        COL_NOTA2,
    };
    // The background of a date cell the line's kind does not use.
    static const COLORREF COLORE_GRIGIO;
    // The periods the fortnight editor offers.
    static constexpr int PERIODI = 27;

    CDlgMovimentoImpianto(QWidget* parent, CDatabase* database);
    ~CDlgMovimentoImpianto() override;

    // The movement: its ID is set by the opener for 2, 3 and 4; after OK in 1 and 4 it holds
    // the new movement's.
    CDomainDocumentoMovimentoImpianto& Documento() { return m_documento; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // F2, F6 and F7 press their buttons while these are enabled.
    BOOL OnCommand(UINT nID) override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

    void OnAggiungi();
    void OnElimina();
    void OnGestioneMezzi();
    void OnPrenotanteLista();
    void OnPrenotanteCancella();
    void OnFatturaLista();
    void OnFatturaCancella();
    void OnStatoLista();
    void OnCausaleLista();
    void OnCausaleCambiata();
    void OnDataCambiata();

    CDorvoListEditableCtrl& Voci() { return *m_listVoci; }
    QLineEdit* EditNumero() const { return m_editNumero; }
    QDateEdit* DataMovimento() const { return m_dataMovimento; }
    QLineEdit* EditCommerciale() const { return m_editCommerciale; }
    QLineEdit* EditPrenotanteNome() const { return m_editPrenotanteNome; }
    QLineEdit* EditFatturaNome() const { return m_editFatturaNome; }
    QPushButton* BottonePrenotante() const { return m_btnPrenotanteLista; }
    CExtComboBox* ComboCausale() const { return m_comboCausale; }
    CExtComboBox* ComboStato() const { return m_comboStato; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void showEvent(QShowEvent* event) override;

private:
    void InserisciColonne();
    void DocumentoNelForm();
    void ColoraRiga(int row);
    // The booking (or invoiced) subject, in the document and in its fields; -1 for none.
    void ImpostaSoggetto(bool prenotante, long id, const QString& ragioneSociale);
    void NumeroNelForm();
    // The number of the date's year again; a database error is shown.
    void Rinumera();
    bool FormNelDocumento();
    // The checks of the save, in order; false after the message, with the focus placed.
    bool ControllaCampi();
    bool RigaNonValida(int row, int column, const QString& message);
    bool Salva(bool nuovo);
    // The cell's text as a whole number; false when it is none.
    static bool Intero(const QString& text, long* value);

    CDomainDocumentoMovimentoImpianto m_documento;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboStatoMovimentoImpianto> m_beanStato;
    std::unique_ptr<CBeanComboCausaleMovimentoImpianto> m_beanCausale;
    int m_nPrecisionePrezzi = 2;
    QString m_strNumero;
    QString m_strPrenotanteCodice;
    QString m_strFatturaCodice;
    // The form shows the document (data exchange and the date's signal may act).
    bool m_bCaricato = false;
    // The document holds the causal of the combo's choice, read.
    bool m_bCausaleLetta = false;

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editNumero;
    QDateEdit* m_dataMovimento;
    CExtComboBox* m_comboStato;
    QPushButton* m_btnStatoLista;
    CExtComboBox* m_comboCausale;
    QPushButton* m_btnCausaleLista;
    QLineEdit* m_editPrenotanteCodice;
    QLineEdit* m_editPrenotanteNome;
    QPushButton* m_btnPrenotanteLista;
    QPushButton* m_btnPrenotanteCancella;
    QLineEdit* m_editCommerciale;
    QLineEdit* m_editFatturaCodice;
    QLineEdit* m_editFatturaNome;
    QPushButton* m_btnFatturaLista;
    QPushButton* m_btnFatturaCancella;
    CDorvoListEditableCtrl* m_listVoci;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnMezzi;
};
