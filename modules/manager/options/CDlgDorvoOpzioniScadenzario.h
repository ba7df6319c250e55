#pragma once
// Options page "Scadenzario": how payment schedules are generated from documents and the
// defaults of payments.
#include "manager/options/COptionsPage.h"

#include <memory>

class CBeanComboConto;

class CDlgDorvoOpzioniScadenzario : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10197 };
    CDlgDorvoOpzioniScadenzario(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniScadenzario() override;

    QStringList Keys() const override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    CExtComboBox* m_cbGiornoDa;
    CExtComboBox* m_cbGiornoA;
    // The three type lists: scadenzario, cash journal, payment.
    CExtComboBox* m_cbTipo[3];
    CExtComboBox* m_cbConto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    std::unique_ptr<CBeanComboConto> m_beanConto;
    int m_nGiornoDa = 0;
    int m_nGiornoA = 6;
    int m_nGiornoDaStored = 0;
    int m_nGiornoAStored = 6;
    int m_nTipo[3] = {0, 0, 0};
    // The stored type values, written back unchanged when no item stands for them.
    int m_nTipoStored[3] = {0, 0, 0};
    long m_lConto = -1;
};
