#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenza.h"

// Modifies one instalment: its schedule in the schedule dialog with the instalment's modify
// pending; m_scadenza is the instalment as saved.
class CProcessModificaSingolaScadenza : public CProcessClass {
public:
    CProcessModificaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};
