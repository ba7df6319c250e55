#pragma once
// An order modified in the order dialog; false without a dialog when it cannot be read.
#include "dblib/CProcessClass.h"

class CProcessModificaOrdine : public CProcessClass {
public:
    CProcessModificaOrdine(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    ~CProcessModificaOrdine() override;

    bool Run() override;

    long m_lIdDocumento = -1;
};
