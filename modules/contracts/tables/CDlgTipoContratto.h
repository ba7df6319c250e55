#pragma once
// The form of a contract tipo: its description.
#include "contracts/tables/CDlgTabellaContratto.h"

class CDlgTipoContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoContratto)
public:
    enum { IDD = 3157, IDC_DESCRIZIONE = 3257 };
    explicit CDlgTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long& Id() override;
    QString& Descrizione() override;
};
