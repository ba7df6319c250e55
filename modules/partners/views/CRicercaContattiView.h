#pragma once
// The contact search (form 28, "Ricerca contatti"): the CRM contacts filtered by own company,
// partner and one of its persons, collaborator (first or second), contact type, area and
// the period of the contact date; each filter value is bound, never pasted into the
// statement. The upper day of the period counts whole: a contact is found up to the start of
// the day after. New, modify and show open the contact form with the partner free; delete
// asks, then removes the contact and its row.
#include "framework/search/CDorvoSearchListFormView.h"

class CContattoGridSet;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CRicercaContattiView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaContattiView)
public:
    enum {
        IDD = 28,
        IDC_CODICE = 161,
        IDC_SOCIETA = 162,
        IDC_AREA = 163,
        IDC_RAGIONE_SOCIALE = 164,
        IDC_TIPO = 165,
        IDC_COLLABORATORE = 166,
        IDC_PERSONA = 167,
        IDC_SCEGLI = 168,
        IDC_TOGLI = 169,
        IDC_DAL = 234,
        IDC_AL = 235
    };
    // The columns.
    enum {
        eColSoggetto,
        eColData,
        eColColl1,
        eColProb,
        eColProssimo,
        eColColl2,
        eColPreventivo,
        eColDescrizione
    };

    CRicercaContattiView();
    ~CRicercaContattiView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventResetFilters() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // The partner: its code typed (looked up, persons rebuilt), picked, cleared.
    void OnChangeCodice();
    void OnScegliAzienda();
    void OnTogliAzienda();

    // The probability image of a contact: 0 to 3 by band, -1 for none.
    static int ImmagineProbabilita(bool nulla, long probabilita);
    CDorvoListCtrl& GetList() { return m_List; }
    int GetBaseIconeTipo() const { return m_nBaseIconeTipo; }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboCollaboratore;
    QLineEdit* m_editCodice;
    QLineEdit* m_editRagioneSociale;
    QPushButton* m_btnScegli;
    QPushButton* m_btnTogli;
    QComboBox* m_comboPersona;
    QComboBox* m_comboTipo;
    QComboBox* m_comboArea;
    QDateEdit* m_dateDal;
    QCheckBox* m_checkDal;
    QDateEdit* m_dateAl;
    QCheckBox* m_checkAl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaSocieta();
    void CaricaCollaboratori();
    void CaricaPersone();
    void CaricaTipi();
    void CaricaAree();
    // The row from the record: a new row at `row` (insert), else the cells of `row`.
    void RiempiRiga(int row, CContattoGridSet& rs, bool insert);
    // The contact's row again from the database; false when it is gone.
    bool LeggiContatto(long id, int row, bool insert);
    void SelezionaRiga(int row);
    // The contact of the selected row (cell 7), -1 when none.
    long ContattoSelezionato() const;
    void Errore(const QString& text);

    QString m_strCodice;
    QString m_strRagioneSociale;
    int m_nBaseIconeTipo = 0;
};
