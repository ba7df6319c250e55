#pragma once
// The window of the ledger accounts of a chart: company, chart, the tree of the chart's
// groupings, accounts and sub-accounts, the commands on the selected node and the print of the
// chart. As a picker it chooses an account or a sub-account.
#include "accounting/ledger/CPianoDeiContiTreeCtrl.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/trees/CDorvoTreeDialog.h"
#include <functional>
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QLabel;
class CDC;
class CDorvoReportEx;

class CDlgListaContoDiMastro : public CDorvoTreeDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaContoDiMastro)
public:
    enum { IDD = 2449 };

    class CPianoDeiContiSelctionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiSelctionChangedListener(CDlgListaContoDiMastro* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangePianoDeiConti(id); }

    private:
        CDlgListaContoDiMastro* m_pOwner;
    };

    explicit CDlgListaContoDiMastro(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaContoDiMastro() override;

    void SetIdSocieta(const long& id);
    void SetIdPianoDeiConti(const long& id) { m_selPianoDeiConti.SetID(id); }
    long GetId() const { return m_lId; }
    const QString& GetDenominazione() const { return m_strDenominazione; }

    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventPrint() override;
    void OnSelchangePianoDeiConti(long id);
    void OnSelchangeSocieta();

    // How the print asks for its printer: the print dialog by default; null: cancelled.
    std::function<std::unique_ptr<CDC>(CDorvoReportEx&)> m_selezionaStampante;

    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CPianoDeiContiTreeCtrl* m_tree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSelchangedTree();
    // The tree on the chart the selector holds.
    void RadicaSulPiano();

    QString m_strDenominazione;
    long m_lId = -1;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoDeiContiSelctionChangedListener m_listener;
    QLabel* m_placeholderPiano;
};
