#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenza.h"

// The schedule dialog with the instalment's delete pending; the dialog's own save is the
// transaction, so a cancel leaves the schedule and the connection as they were.
class CProcessEliminaSingolaScadenza : public CProcessClass {
public:
    CProcessEliminaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};
