#pragma once
// Options page "Magazzino2": what a document with a price other than the article's does to
// the article's costs and sale prices.
#include "manager/options/COptionsPage.h"

class CDlgDorvoOpzioniMagazzino2 : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10192 };
    CDlgDorvoOpzioniMagazzino2(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniMagazzino2() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;

    CExtComboBox* m_cbVariazioneCosti;
    CExtComboBox* m_cbVariazionePrezzi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;
    bool OwnErrorText() const override { return true; }

private:
    long m_lVariazioneCosti = 1;
    long m_lVariazionePrezzi = 1;
};
