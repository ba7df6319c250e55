#pragma once
// The record form of a partner's branch (SEDE with F_SPEDIZIONE 0): type, primary flag,
// reachability, external code and the address in the embedded address pane.
#include "partners/partners/CDlgSedeBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class CDlgSede : public CDlgSedeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSede)
public:
    explicit CDlgSede(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSede() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QComboBox* m_comboTipoSede;
    QPushButton* m_btnTipoSede;
    QCheckBox* m_checkPrimaria;
    QLineEdit* m_editCodEst;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillTipiSede();
    void SelectTipoSede();
    void OnListaTipiSede();
    bool Save(bool insert);

    long m_lIdTipoSede = -1;
    int m_nPrimaria = 0;
    QString m_strCodEst;
};
