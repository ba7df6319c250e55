#pragma once
// The search pane by contact channel of a partner's sites of the partner tree pane.
#include "partners/partners/CDlgRicercaAziendaTesto.h"

class CDlgRicercaAziendaXRecapito : public CDlgRicercaAziendaTesto {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaAziendaXRecapito)

public:
    CDlgRicercaAziendaXRecapito(CDlgTreeAziende* parent, CDatabase* database);
    ~CDlgRicercaAziendaXRecapito() override;

protected:
    std::unique_ptr<CRecordset> NewRecordset() override;
    void Current(CRecordset& rs, long& id, QString& name) override;
};
