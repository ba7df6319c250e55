#pragma once
// A new ticket on a table, entered in the ticket dialog; Run is true when it was saved, and
// GetIdComanda then gives its key. The ticket starts on the company given (above 0); the
// customer is kept for the caller only.
#include "dblib/CProcessClass.h"

class CProcessInserisciComanda : public CProcessClass {
public:
    CProcessInserisciComanda(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    CProcessInserisciComanda(const CProcessInserisciComanda& other) = default;
    CProcessInserisciComanda& operator=(const CProcessInserisciComanda& other) = default;
    ~CProcessInserisciComanda() override;
    void SetTavolo(long sala, long tavolo) {
        m_lIdSala = sala;
        m_lTavolo = tavolo;
    }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetIdCliente(long id) { m_lIdCliente = id; }
    long GetIdComanda() const { return m_lIdComanda; }

    bool Run() override;

private:
    long m_lIdComanda = -1;
    long m_lIdSocieta = -1;
    long m_lIdCliente = -1;
    long m_lIdSala = -1;
    long m_lTavolo = -1;
};
