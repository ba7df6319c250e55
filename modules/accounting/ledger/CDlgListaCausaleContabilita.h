#pragma once
// The accounting causals of a chart chosen among the charts of a company: to manage them or
// to choose one.
#include "accounting/charts/CListaContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QLabel;

class CDlgListaCausaleContabilita : public CListaContabilita {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleContabilita)
public:
    enum { IDD = 2455 };

    class CPianoListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoListener(CDlgListaCausaleContabilita* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long) override { m_pOwner->OnEventLoad(); }

    private:
        CDlgListaCausaleContabilita* m_pOwner;
    };

    explicit CDlgListaCausaleContabilita(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaCausaleContabilita() override;

    void SetIdSocieta(const long& id);
    void SetIdPianoDeiConti(const long& id) { m_selPianoDeiConti.SetID(id); }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void GestisciElementoLista(int row, long id, bool insert) override;
    void OnSelchangeSocieta();

    CExtComboBox* m_comboSocieta;
    CChildComboSelectPianoDeiConti m_selPianoDeiConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    CPianoListener m_listener;
    long m_lId = -1;
    QString m_strDescrizione;
    QLabel* m_placeholderPiano;
};
