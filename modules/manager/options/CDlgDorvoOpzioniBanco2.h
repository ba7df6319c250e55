#pragma once
// Options page "Banco/Cassa 2": customer and agent selection, the default causal of a counter
// sale and the closing of the sale.
#include "manager/options/COptionsPage.h"

#include <memory>

class CBeanComboCausaleMagazzino;

class CDlgDorvoOpzioniBanco2 : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10202 };
    CDlgDorvoOpzioniBanco2(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniBanco2() override;

    QStringList Keys() const override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    CExtComboBox* m_cbCausale;
    // Hidden: its key passes through unchanged.
    CExtComboBox* m_cbPrecisionePrezzi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
    long m_lCausale = -1;
};
