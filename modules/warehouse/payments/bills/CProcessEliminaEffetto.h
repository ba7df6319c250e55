#pragma once
// Deletes a stored payment (its ID set before Run) after asking, with the reopening of its
// instalments and the removal of its cash-journal entry in one write.
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainEffetto.h"

class CProcessEliminaEffetto : public CProcessClass {
public:
    CProcessEliminaEffetto(QWidget* owner, CDatabase* database);
    CProcessEliminaEffetto(const CProcessEliminaEffetto& other) = default;
    CProcessEliminaEffetto& operator=(const CProcessEliminaEffetto& other) = default;
    bool Run() override;

    CDomainEffetto m_effetto;
    // Deletes the loaded payment (what Run does once the user agreed).
    bool Registra();
};
