#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenzario.h"

// Deletes a schedule with its instalments and document links in one transaction; refused,
// nothing deleted, while payments settle any of its instalments.
class CProcessEliminaScadenzario : public CProcessClass {
public:
    CProcessEliminaScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};
