#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenza.h"

// Shows the instalment m_scadenza names in the instalment dialog, read only.
class CProcessVisualizzaSingolaScadenza : public CProcessClass {
public:
    CProcessVisualizzaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};
