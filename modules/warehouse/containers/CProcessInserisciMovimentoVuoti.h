#pragma once
// Opens the container movement form on a new movement of the causal (none: -1); after OK the
// new movement's id.
#include "dblib/CProcessClass.h"

class CProcessInserisciMovimentoVuoti : public CProcessClass {
public:
    CProcessInserisciMovimentoVuoti(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    CProcessInserisciMovimentoVuoti(const CProcessInserisciMovimentoVuoti& other) = default;
    CProcessInserisciMovimentoVuoti& operator=(const CProcessInserisciMovimentoVuoti& other) = default;

    void SetIdCausale(long id) { m_lIdCausale = id; }
    long GetIdMovimentoVuoti() const { return m_lIdMovimentoVuoti; }

    bool Run() override;

private:
    long m_lIdCausale = -1;
    long m_lIdMovimentoVuoti = -1;
};
