#pragma once
// An order deleted from its ticket: after the question (No the default), its link and its
// document go in one transaction. True when it was deleted.
#include "dblib/CProcessClass.h"

class CProcessEliminaOrdine : public CProcessClass {
public:
    CProcessEliminaOrdine(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    ~CProcessEliminaOrdine() override;

    bool Run() override;
    static const QString kDomanda;

    long m_lIdDocumento = -1;
};
