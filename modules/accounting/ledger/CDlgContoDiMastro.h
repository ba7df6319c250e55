/*
 * Declares the account dialog together with the listeners that tell it about changes in its three
 * selectors. A caller sets the operation, IDs and locks, then runs the dialog and can read the
 * account through GetConto. The framework hooks load, check and store m_conto, while the
 * OnSelchange handlers keep it in step with the user's choices. Locks have to be set before
 * OnEventPreLoad, which is where they are applied.
 */
#pragma once
// The editor of a ledger account or sub-account of a chart. Its code is the prefix (the
// grouping's code for an account, the parent's for a sub-account), a "." and the suffix the
// user types. A sub-account takes grouping, nature, side, classification and aggregate from
// its parent and cannot change them.
#include "data/accounting/CDomainContoDiMastro.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CExtComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgContoDiMastro : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgContoDiMastro)
public:
    enum { IDD = 2450 };

    // OnSelectionChanged receives an ID but not its source, so each selector has its own listener
    // class that forwards to the matching handler. The owner pointer is not owned; it stays valid
    // because the listener is a member of that same dialog.
    class CPianoDeiContiSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiSelectionChangedListener(CDlgContoDiMastro* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangePianoDeiConti(id); }

    private:
        CDlgContoDiMastro* m_pOwner;
    };
    class CContoPadreSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CContoPadreSelectionChangedListener(CDlgContoDiMastro* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangeContoPadre(id); }

    private:
        CDlgContoDiMastro* m_pOwner;
    };
    class CRaggruppamentoSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CRaggruppamentoSelectionChangedListener(CDlgContoDiMastro* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangeRaggruppamento(id); }

    private:
        CDlgContoDiMastro* m_pOwner;
    };

    CDlgContoDiMastro(QWidget* parent, CDatabase* database);
    ~CDlgContoDiMastro() override;

    // A positive ID makes OnEventLoad read the record; with 0 or less the dialog starts from the
    // values set by the other setters.
    void SetId(const long& id) { m_conto.Set_ID(id); }
    long GetId() const { return m_conto.Get_ID(); }
    void SetIdPianoDeiConti(const long& id) { m_conto.Set_PIANO_DEI_CONTI_ID(id); }
    // For a new account without a parent, this grouping supplies the prefix; a preset parent takes
    // precedence over it.
    void SetIdRaggruppamento(long id) { m_conto.Set_RAGGRUPPAMENTO_ID(id); }
    void SetIdContoPadre(long id) { m_conto.Set_CONTO_PADRE_ID(id); }
    long GetIdContoPadre() const { return m_conto.Get_CONTO_PADRE_ID(); }
    // Any value other than 0 disables the selector. Unlocking has no effect when modifying, as
    // OnEventPreLoad sets all three locks again.
    void LockPianoDeiConti(int lock) { m_nLockPianoDeiConti = lock; }
    void LockRaggruppamento(int lock) { m_nLockRaggruppamento = lock; }
    void LockContoPadre(int lock) { m_nLockContoPadre = lock; }
    const CDomainContoDiMastro& GetConto() const { return m_conto; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Works on the values already saved from the form, and shows its own message before returning
    // false.
    bool CheckFields();
    // Looks at the selector, where the null item counts as no parent, and not at the ID in
    // m_conto.
    bool IsModoSottoconto() const { return m_selContoPadre.GetID() > 0; }

    void OnSelchangePianoDeiConti(long id);
    void OnSelchangeContoPadre(long id);
    void OnSelchangeRaggruppamento(long id);
    void OnSelchangeNatura();
    void OnSelchangeEccedenza();
    void OnSelchangeClassificazione();
    void OnSelchangeAggregato();
    void OnSelezionaClassificazione();
    void OnAnnullaClassificazione();
    void OnSelezionaAggregato();
    void OnAnnullaAggregato();

    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CChildComboSelectContoDiMastro m_selContoPadre;
    CChildComboSelectRaggruppamentoContoMastro m_selRaggruppamento;
    CExtComboBox* m_comboClassificazione;
    CExtComboBox* m_comboAggregato;
    CExtComboBox* m_comboNatura;
    CExtComboBox* m_comboEccedenza;
    QLineEdit* m_editPrefisso;
    QLineEdit* m_editSuffisso;
    QLineEdit* m_editDenominazione;
    QPushButton* m_btnClassificazione;
    QPushButton* m_btnNoClassificazione;
    QPushButton* m_btnAggregato;
    QPushButton* m_btnNoAggregato;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Fills the combo with the null item and the table's descriptions; false after an error.
    bool CaricaDescrizioni(CExtComboBox* combo, const QString& nullItem, const char* table);
    // Enables the inheritable fields for an account without a parent and disables them for a
    // sub-account.
    void AbilitaPerTipo();
    void SelezionaNaturaEccedenza();
    void SelezionaDescrizione(CExtComboBox* combo, const QString& text);
    void ApplicaColori();
    // "..." of the classification or aggregate: the list as a picker.
    template <class TList> void Seleziona(CExtComboBox* combo, const QString& nullItem, const char* table);

    // Working copy of the record; changes stay in memory until DB_AddNew or DB_Edit.
    CDomainContoDiMastro m_conto;
    CPianoDeiContiSelectionChangedListener m_listenerPiano;
    CContoPadreSelectionChangedListener m_listenerPadre;
    CRaggruppamentoSelectionChangedListener m_listenerRaggruppamento;
    // Locked by default: a caller that wants the user to choose must pass 0 explicitly.
    int m_nLockPianoDeiConti = 1;
    int m_nLockRaggruppamento = 1;
    int m_nLockContoPadre = 1;
    // The two halves of the code, split by Get_CODICE and joined by Set_CODICE. The selection
    // handlers replace the prefix and leave the suffix as typed.
    QString m_strPrefisso;
    QString m_strSuffisso;
    // Labels that hold the selectors' places in the form until OnEventPreLoad puts the real ones
    // there.
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderPadre;
    QLabel* m_placeholderRaggruppamento;
};
