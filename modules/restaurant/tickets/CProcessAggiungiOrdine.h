#pragma once
// A new order of a ticket: a restaurant document of causal 34 entered and saved in the order
// dialog, then linked to the ticket and the ticket's tables set to state 2 in one transaction.
// When linking or setting the states fails the saved document is deleted again and the user is
// told: no order stays that no bill would see. The kitchen ticket is the caller's business.
#include "dblib/CProcessClass.h"

class CProcessAggiungiOrdine : public CProcessClass {
public:
    CProcessAggiungiOrdine(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    ~CProcessAggiungiOrdine() override;

    bool Run() override;

    long m_lIdComanda = -1;
    long m_lIdDocumento = -1; // the new order, once Run succeeded
};
