#pragma once
// A ticket modified in the ticket dialog; Run is true when it was saved.
#include "dblib/CProcessClass.h"

class CProcessModificaComanda : public CProcessClass {
public:
    CProcessModificaComanda(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    CProcessModificaComanda(const CProcessModificaComanda& other) = default;
    CProcessModificaComanda& operator=(const CProcessModificaComanda& other) = default;
    ~CProcessModificaComanda() override;
    void SetIdComanda(long id) { m_lIdComanda = id; }

    bool Run() override;

private:
    long m_lIdComanda = -1;
};
