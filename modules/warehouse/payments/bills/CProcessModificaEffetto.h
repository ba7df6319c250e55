#pragma once
// Changes a stored payment (its ID set before Run): the dialog in modify mode, then the
// payment, its instalments' closing (old ones reopened, new ones closed) and its cash-journal
// entry replaced in one write.
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainEffetto.h"

class CProcessModificaEffetto : public CProcessClass {
public:
    CProcessModificaEffetto(QWidget* owner, CDatabase* database);
    CProcessModificaEffetto(const CProcessModificaEffetto& other) = default;
    CProcessModificaEffetto& operator=(const CProcessModificaEffetto& other) = default;
    bool Run() override;

    CDomainEffetto m_effetto;
    // Stores the confirmed payment against the payment as loaded (what Run does after OK).
    bool Registra(const CDomainEffetto& vecchio);
};
