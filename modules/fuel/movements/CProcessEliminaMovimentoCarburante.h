#pragma once
// Deletes the fuel movement of the ID set by the caller, with its lines and what they
// booked on the tanks, after the question. A movement no longer there gives false silently.
#include "fuel/movements/CProcessGestisciMovimentoCarburante.h"

class CProcessEliminaMovimentoCarburante : public CProcessGestisciMovimentoCarburante {
public:
    CProcessEliminaMovimentoCarburante(QWidget* owner, CDatabase* database);
    CProcessEliminaMovimentoCarburante(const CProcessEliminaMovimentoCarburante& other) = default;
    CProcessEliminaMovimentoCarburante& operator=(const CProcessEliminaMovimentoCarburante& other) = default;
    ~CProcessEliminaMovimentoCarburante() override;

    bool Run() override;
};
