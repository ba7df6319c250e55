#pragma once
// Options page "Distributore": the causal proposed for a new fuel movement.
#include "manager/options/COptionsPage.h"

class CDlgDorvoOpzioniCarburante : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10199 };
    CDlgDorvoOpzioniCarburante(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniCarburante() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;

    CExtComboBox* m_cbCausale;

protected:
    bool Write() override;
    bool OwnErrorText() const override { return true; }
};
