#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenzario.h"

// Shows the schedule m_scadenzario names in the schedule dialog, read only.
class CProcessVisualizzaScadenzario : public CProcessClass {
public:
    CProcessVisualizzaScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};
