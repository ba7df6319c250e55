/*
 * Declares a dialog that is both the form and the owner of its grid: the form callbacks move data
 * between the widgets and one causal object, and the label-edit callbacks decide what the grid may
 * edit and keep. The setters only fill that object, so they belong before the load.
 */
#pragma once
// The editor of an accounting causal of a chart (code, description) with the ledger accounts a
// registration of that kind proposes; saved with its accounts in one transaction. Only
// accounts of the causal's chart are offered and accepted.
#include "data/accounting/CDomainCausaleContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDorvoListOwner.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDorvoListEditableCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgCausaleContabilita : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCausaleContabilita)
public:
    enum { IDD = 2457 };

    class CPianoDeiContiListener : public CDorvoSelectionChangedListener {
    public:
        // A change of chart needs no reload here, because PianoSelezionato is asked again each
        // time accounts are offered or looked up.
        void OnSelectionChanged(long) override {}
    };

    CDlgCausaleContabilita(QWidget* parent, CDatabase* database);
    ~CDlgCausaleContabilita() override;

    void SetId(long id) { m_causale.Set_ID(id); }
    long GetId() const { return m_causale.Get_ID(); }
    void SetIdPianoDeiConti(const long& id) { m_causale.Set_PIANO_DEI_CONTI_ID(id); }
    // OnEventLoad passes this company to the chart selector before filling it, and OnGestioneConti
    // uses it as well.
    void SetIdSocieta(const long& id) { m_causale.Set_PIANO_DEI_CONTI_ID_SOCIETA(id); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    void OnAggiungi();
    void OnElimina();
    void OnGestioneConti();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CDorvoListEditableCtrl* m_List;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnGestioneConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The selector's chart if one is chosen, else the causal's own.
    long PianoSelezionato() const;

    CPianoDeiContiListener m_listener;
    CDomainCausaleContabilita m_causale;
    QLabel* m_placeholderPiano;
};
