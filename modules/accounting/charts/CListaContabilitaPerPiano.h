#pragma once
// An accounting list of the records of one chart, chosen among the charts of a company in the
// filters above the list: another chart, or another company, loads the list again.
#include "accounting/charts/CListaContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QLabel;

class CListaContabilitaPerPiano : public CListaContabilita {
    Q_OBJECT
    DECLARE_DYNAMIC(CListaContabilitaPerPiano)
public:
    // A chart chosen in the selector reloads the list.
    class CPianoListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoListener(CListaContabilitaPerPiano* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long) override { m_pOwner->OnEventLoad(); }

    private:
        CListaContabilitaPerPiano* m_pOwner;
    };

    ~CListaContabilitaPerPiano() override;

    void SetIdSocieta(const long& id);
    void SetIdPianoDeiConti(const long& id) { m_selPianoDeiConti.SetID(id); }

    void OnEventPreLoad() override;
    void OnSelchangeSocieta();

    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;

protected:
    // dalPiano: the company is taken from a chart given without it, and with no chart given
    // the current one is chosen.
    CListaContabilitaPerPiano(UINT nIDTemplate, const QString& caption, bool dalPiano, QWidget* parent,
                              CDatabase* database);
    void DoDataExchange(CDataExchange* pDX) override;
    long GetIdSocieta() const;

private:
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoListener m_listener;
    QLabel* m_placeholderPiano;
    bool m_bDalPiano;
};
