#pragma once
// Options page "Generale": the decimals of prices, quantities, discounts, VAT rates and totals,
// the number of discounts of a line, the default VAT code and the simplified entry of
// companies.
#include "manager/options/COptionsPage.h"

class CDlgDorvoOpzioniPrecisione : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10193 };
    CDlgDorvoOpzioniPrecisione(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniPrecisione() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;

    CExtComboBox* m_cbPrezzi;
    CExtComboBox* m_cbQuantita;
    CExtComboBox* m_cbSconti;
    CExtComboBox* m_cbIva;
    CExtComboBox* m_cbTotali;
    CExtComboBox* m_cbNumeroSconti;
    CExtComboBox* m_cbIvaPredefinita;

protected:
    bool Write() override;
};
