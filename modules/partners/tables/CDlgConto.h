#pragma once
// The record form of an account: a generic account (kind 0) or an Italian bank current
// account (kind 1) with its bank branch, account number, CIN and IBAN, held by an own company
// or by none (outside parties). When the accounting module registers its chart-of-accounts
// and ledger-account selectors the form also ties the account to a ledger account of a chart;
// without them the "Contabilità generale" group stays hidden and no tie is asked or written.
#include "dblib/CCoordinateBancarie.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include <QPointer>
#include <memory>

class CBeanComboSocieta;
class CBeanComboTipoConto;
class CDorvoAutoChildComboSelect;
class CExtComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgConto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgConto)
public:
    enum { IDD = 5449 };

    // Forward a selector's change to the form.
    class CBancaChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CBancaChangedListener(CDlgConto* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnBancaChanged(id); }

    private:
        CDlgConto* m_pOwner;
    };
    class CBancaAgenziaChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CBancaAgenziaChangedListener(CDlgConto* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnBancaAgenziaChanged(id); }

    private:
        CDlgConto* m_pOwner;
    };
    class CPianoDeiContiListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiListener(CDlgConto* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnPianoDeiContiChanged(id); }

    private:
        CDlgConto* m_pOwner;
    };

    CDlgConto(QWidget* parent, CDatabase* database);
    ~CDlgConto() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetSocieta(long id);
    void SetTipoConto(long kind);
    void SetLockSocieta(bool lock) { m_bLockSocieta = lock; }
    void SetLockTipoConto(bool lock) { m_bLockTipoConto = lock; }
    // Whether the installation runs the accounting module and it gave its two selectors: only
    // then the form shows and requires the chart of accounts and the ledger account.
    bool HasContabilita() const { return m_pSelPianoDeiConti && m_pSelContoDiMastro; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelchangeTipoConto();
    void OnSelchangeSocieta();
    void OnCalcolaIBAN();
    void OnBancaChanged(long id);
    void OnBancaAgenziaChanged(long id);
    void OnPianoDeiContiChanged(long id);

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboTipoConto;
    QLineEdit* m_editDescrizione;
    CChildComboSelectBanca m_selBanca;
    CChildComboSelectBancaAgenzia m_selBancaAgenzia;
    QLineEdit* m_editContoCorrente;
    QLineEdit* m_editCIN;
    QLineEdit* m_editIBAN;
    QPushButton* m_btnCalcolaIBAN;
    QGroupBox* m_groupContabilita;
    QPointer<CDorvoAutoChildComboSelect> m_pSelPianoDeiConti;
    QPointer<CDorvoAutoChildComboSelect> m_pSelContoDiMastro;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ApplicaTipo();
    void AbilitaBanca(bool enable);
    // The ledger account stored for this account in the chart; -1 when none (or on an error).
    long ContoDiMastroMemorizzato(long idPiano);
    bool Memorizza(bool insert);
    void MemorizzaContoDiMastro();
    // A Yes/No question with No preset: true for Yes, else the focus goes to the field.
    bool Conferma(const QString& text, QWidget* field);
    bool Richiedi(const QString& text, QWidget* field);

    long m_lId = -1;
    QString m_strDescrizione;
    CCoordinateBancarie m_coordinate;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboTipoConto> m_beanTipoConto;
    bool m_bLockSocieta = false;
    bool m_bLockTipoConto = false;
    QLabel* m_placeholderBanca;
    QLabel* m_placeholderAgenzia;
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderMastro;
    CBancaChangedListener m_listenerBanca;
    CBancaAgenziaChangedListener m_listenerAgenzia;
    CPianoDeiContiListener m_listenerPiano;
    long m_lIdPianoDeiConti = -1;
};
