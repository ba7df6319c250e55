#pragma once
// The search of the double-entry registrations (form 49): one company and one chart of
// accounts, narrowed by accounting causal, registration type, description and a period.
// New, modify and show open the registration dialog; delete removes the selected
// registrations one by one through the registration's own deletion.
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include <memory>

class CArticoloPDCompletoSet;
class CBeanComboSocieta;
class CChildComboSelectCausaleContabilita;
class CChildComboSelectPianoDeiConti;
class CChildComboSelectTipoRegistrazioneContabile;
class CDBException;
class CDateEdit;
class CExtComboBox;
class QCheckBox;
class QLineEdit;

class CRicercaArticoloPartitaDoppiaView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaArticoloPartitaDoppiaView)
public:
    enum {
        IDD = 49,
        IDC_SOCIETA = 351,
        IDC_DAL = 352,
        IDC_AL = 353,
        IDC_CAUSALE = 355,
        IDC_DESCRIZIONE = 356,
        IDC_PIANO = 359,
        IDC_TIPO = 360,
    };
    enum { eColTipo, eColNumero, eColData, eColCausale, eColDescrizione, eColImporto, eColDare, eColAvere };

    // Hears the chart selector's changes.
    class CPianoDeiContiSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiSelectionChangedListener(CRicercaArticoloPartitaDoppiaView* view)
            : m_pView(view) {}
        void OnSelectionChanged(long) override { m_pView->OnPianoDeiContiChanged(); }

    private:
        CRicercaArticoloPartitaDoppiaView* m_pView;
    };

    CRicercaArticoloPartitaDoppiaView();
    ~CRicercaArticoloPartitaDoppiaView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    void OnSelchangeSocieta();
    // The chart changed: the pickers move to its year, the causals are its own.
    void OnPianoDeiContiChanged();

    // Re-reads one registration into the row (inserted there with `inserisci`).
    void AggiornaRiga(int row, long id, bool inserisci);

    CDorvoListCtrl& GetList() { return m_List; }
    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editDescrizione;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;
    CChildComboSelectPianoDeiConti* m_pPianoDeiConti;
    CChildComboSelectCausaleContabilita* m_pCausale;
    CChildComboSelectTipoRegistrazioneContabile* m_pTipo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(int row, const CArticoloPDCompletoSet& rs, bool inserisci);
    long IdRiga(int row) const;

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoDeiContiSelectionChangedListener m_listener;
    QString m_strDescrizione;
    int m_nPrecisione = 2;
    bool m_bFormInizializzato = false;
};
