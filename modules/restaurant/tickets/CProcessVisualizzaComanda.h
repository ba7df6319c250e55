#pragma once
// A ticket shown in the ticket dialog; Run is always true.
#include "dblib/CProcessClass.h"

class CProcessVisualizzaComanda : public CProcessClass {
public:
    CProcessVisualizzaComanda(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    CProcessVisualizzaComanda(const CProcessVisualizzaComanda& other) = default;
    CProcessVisualizzaComanda& operator=(const CProcessVisualizzaComanda& other) = default;
    ~CProcessVisualizzaComanda() override;
    void SetIdComanda(long id) { m_lIdComanda = id; }

    bool Run() override;

private:
    long m_lIdComanda = -1;
};
