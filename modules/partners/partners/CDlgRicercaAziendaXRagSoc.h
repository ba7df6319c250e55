#pragma once
// The search pane by company name; typed letters become capitals of the partner tree pane.
#include "partners/partners/CDlgRicercaAziendaTesto.h"

class CDlgRicercaAziendaXRagSoc : public CDlgRicercaAziendaTesto {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaAziendaXRagSoc)

public:
    CDlgRicercaAziendaXRagSoc(CDlgTreeAziende* parent, CDatabase* database);
    ~CDlgRicercaAziendaXRagSoc() override;

protected:
    std::unique_ptr<CRecordset> NewRecordset() override;
    void Current(CRecordset& rs, long& id, QString& name) override;
};
