#pragma once
// Records a new payment: the payment dialog in insert mode, then the payment stored with
// everything it brings along in one write (see effetto_sql::Registrazione). The caller may
// preset the payment (company, partner, direction, type, account) and clear the list flag.
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainEffetto.h"

class CProcessInserisciEffetto : public CProcessClass {
public:
    CProcessInserisciEffetto(QWidget* owner, CDatabase* database);
    CProcessInserisciEffetto(const CProcessInserisciEffetto& other) = default;
    CProcessInserisciEffetto& operator=(const CProcessInserisciEffetto& other) = default;
    bool Run() override;

    CDomainEffetto m_effetto;
    // Whether the dialog may add and remove instalments.
    bool m_bAbilitaListaScadenze = true;
    // Stores the confirmed payment (what Run does after the dialog's OK).
    bool Registra();
};
