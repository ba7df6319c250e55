#pragma once
// The form of a contract periodicity: its description and its number of months, 1 to 120 or
// none.
#include "contracts/tables/CDlgTabellaContratto.h"

class CDlgPeriodicitaContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPeriodicitaContratto)
public:
    enum { IDD = 3163, IDC_DESCRIZIONE = 3259, IDC_NUMERO_MESI = 3260 };
    explicit CDlgPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // "Numero mesi": empty (none) or a whole number from 1 to 120.
    QLineEdit* m_editNumeroMesi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long& Id() override;
    QString& Descrizione() override;
};
