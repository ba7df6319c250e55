#pragma once
// The base of the fuel-movement processes: the movement the caller prepares before Run (a
// causal loaded for an insert, an ID for the others), and the checks they share. A movement
// made by a dispenser journal is rebuilt by its journal: it is changed and deleted only there.
#include "dblib/CProcessClass.h"
#include "data/fuel/CDomainMovimentoCarburante.h"

class CProcessGestisciMovimentoCarburante : public CProcessClass {
public:
    CProcessGestisciMovimentoCarburante(QWidget* owner, CDatabase* database);
    CProcessGestisciMovimentoCarburante(const CProcessGestisciMovimentoCarburante& other);
    CProcessGestisciMovimentoCarburante& operator=(const CProcessGestisciMovimentoCarburante& other);
    ~CProcessGestisciMovimentoCarburante() override;

    CDomainMovimentoCarburante m_movimento;

protected:
    enum EAzione { eModifica, eVisualizza, eElimina };
    // False, with the reason told, when the stored movement may not be acted on: a movement
    // of a dispenser journal (modify, delete), or a causal whose flag for the action is 0.
    // True when the movement is not stored (the dialog or the load says so).
    bool Consentito(EAzione azione);
    // The movement's form with the operation, on the process's movement; true on OK.
    bool Dialogo(int operation);
};
