#pragma once
// The site movements (bookings) of one company, filtered by state, date range and subjects,
// newest first: where movements are created, changed (then their planning is verified),
// viewed, copied and deleted, and where the "Operazioni" menu turns the chosen movements into a
// sales document. Every filter value is bound, never pasted into the statement.
#include "framework/lists/CDorvoListDialog.h"

#include <memory>

class CBeanComboSocieta;
class CBeanComboStatoMovimentoImpianto;
class CExtComboBox;
class CMovimentoImpiantoCompletoSet;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgListaMovimentoImpianto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaMovimentoImpianto)
public:
    enum {
        IDD = 22230,
        IDC_LMOVIMP_SOCIETA = 22231,
        IDC_LMOVIMP_STATO = 22232,
        IDC_LMOVIMP_STATO_LISTA = 22233,
        IDC_LMOVIMP_DAL = 22234,
        IDC_LMOVIMP_AL = 22235,
        IDC_LMOVIMP_PRENOTANTE_CODICE = 22236,
        IDC_LMOVIMP_PRENOTANTE_NOME = 22237,
        IDC_LMOVIMP_PRENOTANTE_LISTA = 22238,
        IDC_LMOVIMP_PRENOTANTE_CANCELLA = 22239,
        IDC_LMOVIMP_FATTURA_CODICE = 22240,
        IDC_LMOVIMP_FATTURA_NOME = 22241,
        IDC_LMOVIMP_FATTURA_LISTA = 22242,
        IDC_LMOVIMP_FATTURA_CANCELLA = 22243,
        IDC_LMOVIMP_OPERAZIONI = 22244,
    };
    enum EColonna { COL_NUMERO, COL_DATA, COL_STATO, COL_COMMERCIALE, COL_PRENOTANTE, COL_FATTURA };
    // The commands of the "Operazioni" menu.
    enum { ID_CHIUDI_MENU = 1, ID_GENERA_DOCUMENTO = 100 };

    explicit CDlgListaMovimentoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaMovimentoImpianto() override;

    // The movement chosen in select mode: -1 and empty when none.
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventCopy() override;
    void OnEventSelect() override;

    // The movement's row from the view: written into `row`, or inserted there. False when the
    // movement does not exist or could not be read (the error shown).
    bool GestisciElementoLista(int row, long id, bool insert);
    void GestisciElementoLista(int row, CMovimentoImpiantoCompletoSet& set, bool insert);
    // The selected movements into a sales document.
    void GeneraDocumentoDaElementiSelezionati();

    void OnPrenotanteLista();
    void OnPrenotanteCancella();
    void OnFatturaLista();
    void OnFatturaCancella();
    void OnStatoLista();
    void OnOperazioni();
    // The "Operazioni" menu: "Genera documento da elementi selezionati" (100), a separator,
    // "Chiudi menù" (1).
    QMenu* NuovoMenuOperazioni(QWidget* parent);
    void EseguiOperazione(int command);

    CDorvoListCtrl& List() { return m_List; }
    CExtComboBox* ComboSocieta() const { return m_comboSocieta; }
    CExtComboBox* ComboStato() const { return m_comboStato; }
    QCheckBox* CheckDal() const { return m_chkDal; }
    QCheckBox* CheckAl() const { return m_chkAl; }
    QDateEdit* DataDal() const { return m_dataDal; }
    QDateEdit* DataAl() const { return m_dataAl; }
    QLineEdit* EditPrenotanteCodice() const { return m_editPrenotanteCodice; }
    QLineEdit* EditFatturaCodice() const { return m_editFatturaCodice; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The movement of the first selected row; -1 after the message when none is selected.
    long MovimentoScelto(int* row);
    // Selects the row alone and scrolls to it.
    void MostraRiga(int row);
    // The editor on the movement in the operation; after OK the new or changed row is shown.
    bool ApriEditor(int operation, long id, long* nuovoId);
    void VerificaPianificazione(long id);
    // A subject filter: its key (-1 for none) and the code and name shown.
    static void ImpostaSoggetto(QLineEdit* codice, QLineEdit* nome, long& id, long scelto,
                                const QString& ragioneSociale);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboStatoMovimentoImpianto> m_beanStato;
    long m_lId = -1;
    QString m_strDescrizione;
    long m_lPrenotanteId = -1;
    long m_lFatturaId = -1;

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboStato;
    QPushButton* m_btnStatoLista;
    QCheckBox* m_chkDal;
    QCheckBox* m_chkAl;
    QDateEdit* m_dataDal;
    QDateEdit* m_dataAl;
    QLineEdit* m_editPrenotanteCodice;
    QLineEdit* m_editPrenotanteNome;
    QLineEdit* m_editFatturaCodice;
    QLineEdit* m_editFatturaNome;
    QPushButton* m_btnOperazioni;
};
