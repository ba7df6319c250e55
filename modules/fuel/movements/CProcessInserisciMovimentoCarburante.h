#pragma once
// Inserts a fuel movement through its form: the caller loads a causal into the movement
// first. Without a company (a user without one) it stops before the form.
#include "fuel/movements/CProcessGestisciMovimentoCarburante.h"

class CProcessInserisciMovimentoCarburante : public CProcessGestisciMovimentoCarburante {
public:
    CProcessInserisciMovimentoCarburante(QWidget* owner, CDatabase* database);
    CProcessInserisciMovimentoCarburante(const CProcessInserisciMovimentoCarburante& other) = default;
    CProcessInserisciMovimentoCarburante& operator=(const CProcessInserisciMovimentoCarburante& other) = default;
    ~CProcessInserisciMovimentoCarburante() override;

    bool Run() override;
};
