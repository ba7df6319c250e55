#pragma once
// The "Contabilità" page of a warehouse causal: whether its documents are posted to accounting
// and, for the chart shown, the accounting causal and the warehouse accounts each document
// moves (side and document amount). Only the chart shown is written; a row must have both its
// side and its amount or neither. The post-to-accounting flag is the causal's own column,
// loaded and stored by the owning dialog through the accessors.
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDorvoListOwner.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoListEditableCtrl;
class QCheckBox;
class QLabel;
class QPushButton;

class CChildCausaleMagazzinoContabilita : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCausaleMagazzinoContabilita)
public:
    enum { IDD = 2473 };
    enum EColumn { eColConto = 0, eColDareAvere, eColImporto };
    // The side codes a row's "Dare / Avere" cell holds as data.
    static constexpr long kDare = 68;  // 'D'
    static constexpr long kAvere = 65; // 'A'

    class CPianoDeiContiListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiListener(CChildCausaleMagazzinoContabilita* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnPianoDeiContiCambiato(id); }

    private:
        CChildCausaleMagazzinoContabilita* m_pOwner;
    };

    // An accounting causal chosen by the user counts as an edit of the chart shown.
    class CCausaleListener : public CDorvoSelectionChangedListener {
    public:
        explicit CCausaleListener(CChildCausaleMagazzinoContabilita* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long) override { m_pOwner->m_bModificato = true; }

    private:
        CChildCausaleMagazzinoContabilita* m_pOwner;
    };

    CChildCausaleMagazzinoContabilita(QWidget* parent, CDatabase* database);
    ~CChildCausaleMagazzinoContabilita() override;

    void SetIdCausale(long id) { m_lIdCausale = id; }
    long GetIdCausale() const { return m_lIdCausale; }
    void SetMovimentaContabilita(int flag);
    int GetMovimentaContabilita() const { return m_nMovimentaContabilita; }
    void SetIdCausaleContabilita(long id);
    long GetIdCausaleContabilita() const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Every row has both its side and its amount, or neither; else the first half-filled row
    // is named and the save must stop.
    bool OnEventCheckFields() override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // "Conti magazzino": the warehouse accounts of the chart, then the page again.
    void OnContiMagazzino();
    void OnMovimentaContabilita();
    // A chart chosen on the page: after edits not stored the user is asked first.
    void OnPianoDeiContiCambiato(long id);

    CDorvoListEditableCtrl* m_List;
    QCheckBox* m_chkMovimenta;
    QPushButton* m_btnContiMagazzino;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CChildComboSelectCausaleContabilita m_selCausaleContabilita;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableFields(int enable);

private:
    bool LoadContiMagazzino();
    // Adds the account rows of the chart shown (rows with both cells empty are skipped).
    void InserisciContiCausaleMagazzino();
    void ScriviCausaleContabilita();

    CPianoDeiContiListener m_listener;
    CCausaleListener m_causaleListener;
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderCausale;
    long m_lIdCausale = -1;
    int m_nMovimentaContabilita = 0;
    // The chart whose settings the page shows, and whether they were edited since.
    long m_lPianoMostrato = -1;
    bool m_bModificato = false;
    bool m_bSelettoriCreati = false;
};
