#pragma once
// Modifies the fuel movement of the ID set by the caller through its form.
#include "fuel/movements/CProcessGestisciMovimentoCarburante.h"

class CProcessModificaMovimentoCarburante : public CProcessGestisciMovimentoCarburante {
public:
    CProcessModificaMovimentoCarburante(QWidget* owner, CDatabase* database);
    CProcessModificaMovimentoCarburante(const CProcessModificaMovimentoCarburante& other) = default;
    CProcessModificaMovimentoCarburante& operator=(const CProcessModificaMovimentoCarburante& other) = default;
    ~CProcessModificaMovimentoCarburante() override;

    bool Run() override;
};
