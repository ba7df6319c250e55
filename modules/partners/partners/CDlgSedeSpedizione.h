#pragma once
// The record form of a partner's shipping address (SEDE with F_SPEDIZIONE 1): addressee,
// preferred flag, address pane and reachability. Asked so, it creates or saves a plain
// branch instead (F_SPEDIZIONE 0, without addressee).
#include "partners/partners/CDlgSedeBase.h"

class QCheckBox;

class CDlgSedeSpedizione : public CDlgSedeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSedeSpedizione)
public:
    explicit CDlgSedeSpedizione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSedeSpedizione() override;

    // true: a branch; false (the default): a shipping address.
    void SetIndirizzoSede(bool sede) { m_bSpedizione = sede ? 0 : 1; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editInfo;
    QCheckBox* m_checkPrimario;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    unsigned char m_bSpedizione = 1;
    QString m_strInfo;
    int m_nPrimario = 0;
};
