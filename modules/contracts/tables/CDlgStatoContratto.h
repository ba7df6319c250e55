#pragma once
// The form of a contract stato: its description.
#include "contracts/tables/CDlgTabellaContratto.h"

class CDlgStatoContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoContratto)
public:
    enum { IDD = 3159, IDC_DESCRIZIONE = 3258 };
    explicit CDlgStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long& Id() override;
    QString& Descrizione() override;
};
