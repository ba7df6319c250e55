#pragma once
// An order shown in the order dialog; false without a dialog when it cannot be read.
#include "dblib/CProcessClass.h"

class CProcessVisualizzaOrdine : public CProcessClass {
public:
    CProcessVisualizzaOrdine(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    ~CProcessVisualizzaOrdine() override;

    bool Run() override;

    long m_lIdDocumento = -1;
};
