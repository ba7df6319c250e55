#pragma once
// The search pane by VAT number (at most 11 characters) of the partner tree pane.
#include "partners/partners/CDlgRicercaAziendaTesto.h"

class CDlgRicercaAziendaXPIva : public CDlgRicercaAziendaTesto {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaAziendaXPIva)

public:
    CDlgRicercaAziendaXPIva(CDlgTreeAziende* parent, CDatabase* database);
    ~CDlgRicercaAziendaXPIva() override;

protected:
    std::unique_ptr<CRecordset> NewRecordset() override;
    void Current(CRecordset& rs, long& id, QString& name) override;
};
