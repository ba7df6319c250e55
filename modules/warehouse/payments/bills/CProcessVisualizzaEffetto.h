#pragma once
// Shows a stored payment (its ID set before Run) in the dialog's view mode.
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainEffetto.h"

class CProcessVisualizzaEffetto : public CProcessClass {
public:
    CProcessVisualizzaEffetto(QWidget* owner, CDatabase* database);
    CProcessVisualizzaEffetto(const CProcessVisualizzaEffetto& other) = default;
    CProcessVisualizzaEffetto& operator=(const CProcessVisualizzaEffetto& other) = default;
    bool Run() override;

    CDomainEffetto m_effetto;
};
