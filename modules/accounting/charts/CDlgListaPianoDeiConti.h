#pragma once
// The charts of accounts of one own company (the logged-in user's until chosen), by year: to
// manage them, or to choose one (operation 6 unless set). Deleting a chart removes everything
// of it in one transaction, after two confirmations; printing asks the main program for the
// chart's report.
#include "accounting/charts/CListaContabilita.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class CPIANO_DEI_CONTI_COMPLETO;

class CDlgListaPianoDeiConti : public CListaContabilita {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPianoDeiConti)
public:
    enum { IDD = 2459 };

    explicit CDlgListaPianoDeiConti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaPianoDeiConti() override;

    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    long GetAnno() const { return m_lAnno; }
    void SetIdSocieta(long id);
    long GetIdSocieta() const;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventPrint() override;

    void GestisciElementoLista(int row, long id, bool insert) override;
    void GestisciElementoLista(int row, const CPIANO_DEI_CONTI_COMPLETO& rs, bool insert);

    CExtComboBox* m_comboSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    void OnSelchangeSocieta();

    QString m_strDescrizione;
    long m_lAnno = -1;
    long m_lId = -1;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
};
