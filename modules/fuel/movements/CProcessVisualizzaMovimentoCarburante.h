#pragma once
// Shows the fuel movement of the ID set by the caller in its form, read-only.
#include "fuel/movements/CProcessGestisciMovimentoCarburante.h"

class CProcessVisualizzaMovimentoCarburante : public CProcessGestisciMovimentoCarburante {
public:
    CProcessVisualizzaMovimentoCarburante(QWidget* owner, CDatabase* database);
    CProcessVisualizzaMovimentoCarburante(const CProcessVisualizzaMovimentoCarburante& other) = default;
    CProcessVisualizzaMovimentoCarburante& operator=(const CProcessVisualizzaMovimentoCarburante& other) = default;
    ~CProcessVisualizzaMovimentoCarburante() override;

    bool Run() override;
};
