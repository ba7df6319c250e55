#pragma once
// The double-entry registration form: company, chart, accounting causal, type, date within the
// chart's year, number and description; the lines, each debiting or crediting one account of
// the chart, with the running totals and the imbalance; the optional link to a warehouse
// document whose lines can be shown beside.
//
// The number shown while inserting is provisional: the save takes the next free number of the
// company and year inside its own transaction (the unique index refuses a number taken at the
// same moment), so that two users inserting at once both save. A line without an account and
// an account of another chart are refused; an unbalanced registration is saved only after the
// user confirms.
#include "data/accounting/CDomainArticoloPartitaDoppia.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CBeanComboSocieta;
class CDecimalCurrencyEdit;
class CDorvoListEditableCtrl;
class CExtComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgArticoloPartitaDoppia : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgArticoloPartitaDoppia)
public:
    enum { IDD = 2451 };
    // Columns of the lines and of the document lines.
    enum { eColCodice = 0, eColConto = 1, eColDare = 2, eColAvere = 3 };
    enum { eColArticolo = 0, eColDescrizione = 1, eColImponibile = 2, eColIva = 3, eColImportoIva = 4 };

    class CPianoDeiContiSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiSelectionChangedListener(CDlgArticoloPartitaDoppia* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangePianoDeiConti(id); }

    private:
        CDlgArticoloPartitaDoppia* m_pOwner;
    };
    class CCausaleContabilitaSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CCausaleContabilitaSelectionChangedListener(CDlgArticoloPartitaDoppia* owner)
            : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangeCausaleContabilita(id); }

    private:
        CDlgArticoloPartitaDoppia* m_pOwner;
    };

    CDlgArticoloPartitaDoppia(QWidget* parent, CDatabase* database);
    ~CDlgArticoloPartitaDoppia() override;

    void SetId(long id) { m_registrazione.Set_ID(id); }
    long GetId() const { return m_registrazione.Get_ID(); }
    void SetIdSocieta(long id) { m_registrazione.Set_SOCIETA_ID(id); }
    void SetIdPianoDeiConti(long id) { m_registrazione.Set_ID_PIANO_DEI_CONTI(id); }
    void SetIdCausale(long id) { m_registrazione.Set_CAUSALE_CONTABILITA_ID(id); }
    void SetDescrizioneCausale(const QString& text) {
        m_registrazione.Set_CAUSALE_CONTABILITA_DESCRIZIONE(text);
    }
    void SetAnno(const long& anno) { m_registrazione.Set_ANNO(anno); }
    // The registration handed in (not loaded from the database).
    void SetArticoloPartitaDoppia(const CDomainArticoloPartitaDoppia& registrazione);
    void SetMostraVoci(bool mostra) { m_bMostraVoci = mostra; }
    const CDomainArticoloPartitaDoppia& GetArticoloPartitaDoppia() const { return m_registrazione; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelchangePianoDeiConti(long id);
    void OnSelchangeCausaleContabilita(long id);
    void OnCbnSelchangeArticolopdSocieta();
    void OnBnClickedArticolopdAdd();
    void OnBnClickedArticolopdDel();
    void OnBnClickedGestioneConti();
    void OnBnClickedArticolopdDocumentoGet();
    void OnBnClickedArticolopdDocumentoUnget();
    void OnBnClickedArticolopdDocumentoMostra();
    void OnBnClickedArticolopdDocumentoMostraVoci();
    void LoadVociDocumento(long idDocumento);
    void MostraVoci();
    void AggiornaTotali();
    void ShowWarning();
    // Exact equality of the totals, else the user's confirmation.
    bool CheckQuadratura();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    const Decimal& GetTotaleDare() const { return m_totaleDare; }
    const Decimal& GetTotaleAvere() const { return m_totaleAvere; }
    const Decimal& GetSbilanciamento() const { return m_sbilanciamento; }
    bool IsMostraVoci() const { return m_bMostraVoci; }

    CDorvoListEditableCtrl* m_List;
    CDorvoListEditableCtrl* m_ListVoci;
    CDecimalCurrencyEdit* m_editTotaleDare;
    CDecimalCurrencyEdit* m_editTotaleAvere;
    CDecimalCurrencyEdit* m_editSbilanciamento;
    QLabel* m_iconaSbilanciamento;
    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CChildComboSelectCausaleContabilita m_selCausale;
    CChildComboSelectTipoRegistrazioneContabile m_selTipo;
    QDateTimeEdit* m_dateData;
    QLineEdit* m_editNumero;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editDocumentoTipo;
    QLineEdit* m_editDocumentoNumero;
    QLineEdit* m_editDocumentoData;
    QPushButton* m_btnDocumentoGet;
    QPushButton* m_btnDocumentoUnget;
    QPushButton* m_btnMostraDoc;
    QPushButton* m_btnMostraVoci;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnGestioneConti;
    QGroupBox* m_groupVoci;
    QGroupBox* m_groupDocumento;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertListColumns();
    void InsertListColumnsVociDocumento();
    void FromDomainToList();
    void FromListToDomain();
    void MostraDocumento();
    void MostraNumero();
    // The chart's year, date range and number; the causal cleared. The description is
    // emptied unless `svuotaDescrizione` is false.
    void ApplicaPiano(long id, bool svuotaDescrizione);
    void LimitaData();
    // A row without an account refuses the save (told to the user).
    bool CheckConti();
    bool Salva(bool nuova);
    QString Zero() const;
    long PianoSelezionato() const;

    CPianoDeiContiSelectionChangedListener m_listenerPiano;
    CCausaleContabilitaSelectionChangedListener m_listenerCausale;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CDomainArticoloPartitaDoppia m_registrazione;
    bool m_bPreset = false;
    bool m_bMostraVoci = false;
    bool m_bInApertura = false;
    bool m_bAvvisoVisibile = false;
    Decimal m_totaleDare;
    Decimal m_totaleAvere;
    Decimal m_sbilanciamento;
    int m_nPrecisioneTotali;
    QString m_strDataDocumento;
    QString m_strNumeroDocumento;
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderCausale;
    QLabel* m_placeholderTipo;
};
