#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenzario.h"

// Inserts a payment schedule through the schedule dialog; the caller may preset the schedule
// (its partner is loaded) and reads the saved one from m_scadenzario.
class CProcessInserisciScadenzario : public CProcessClass {
public:
    CProcessInserisciScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};
