#pragma once
// "Seleziona dati di stampa" of the accounting prints (parser "parsercontabilita"): company,
// chart, ledger account, a date range kept within one year and whether sub-accounts count.
// The report definition's masks say which fields are offered (enable) and which must be
// filled (mandatory): 1 account, 2 from date, 4 to date, 8 chart, 16 sub-accounts. A field
// that is not offered is never required. The chart follows the year of "Alla data".
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/lists/CDorvoParserDialog.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QCheckBox;
class QDateTimeEdit;
class QLabel;

class CDlgParserContabilita : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgParserContabilita)
public:
    enum { IDD = 2453 };
    enum EField { eConto = 1, eDataDal = 2, eDataAl = 4, ePianoDeiConti = 8, eSottoconti = 16 };

    class CComboSelectionChangedListenerPianoDeiConti : public CDorvoSelectionChangedListener {
    public:
        explicit CComboSelectionChangedListenerPianoDeiConti(CDlgParserContabilita* owner)
            : m_pOwner(owner) {}
        void OnSelectionChanged(long) override { m_pOwner->OnPianoDeiContiChanged(); }

    private:
        CDlgParserContabilita* m_pOwner;
    };

    CDlgParserContabilita(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserContabilita() override;

    bool OnEventLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    void OnSocietaChanged();
    void OnDataDalChanged();
    void OnDataAlChanged();
    void OnPianoDeiContiChanged();
    // The chart of the year of "Alla data", then the accounts of that chart.
    void ChangePianoDeiConti();

    QDateTimeEdit* m_dataDal;
    QDateTimeEdit* m_dataAl;
    QCheckBox* m_checkSottoconti;
    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CChildComboSelectContoDiMastro m_selConto;

private:
    bool Offerto(EField field) const { return (GetEnableFlag() & field) != 0; }
    bool Richiesto(EField field) const { return (GetMandatoryFlag() & field) != 0; }

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CComboSelectionChangedListenerPianoDeiConti m_listener;
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderConto;
    bool m_bAllineaDate = false;
};
