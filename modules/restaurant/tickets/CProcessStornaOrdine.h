#pragma once
// A reversal of what a ticket ordered: every order of the ticket (earlier reversals with their
// sign) merged into a new restaurant document of causal 43, which the user trims and saves in the
// reversal dialog; then linked to the ticket. A failed link deletes the saved reversal again.
// Table states are not touched.
#include "dblib/CProcessClass.h"

class CProcessStornaOrdine : public CProcessClass {
public:
    CProcessStornaOrdine(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    ~CProcessStornaOrdine() override;

    bool Run() override;

    long m_lIdComanda = -1;
    long m_lIdDocumento = -1; // the new reversal, once Run succeeded
};
