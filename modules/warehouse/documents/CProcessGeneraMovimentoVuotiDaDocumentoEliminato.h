#pragma once
// Deletes the container movements generated from the reference document (their lines and
// links go with them).
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumento.h"

class CProcessGeneraMovimentoVuotiDaDocumentoEliminato : public CProcessGeneraMovimentoVuotiDaDocumento {
public:
    CProcessGeneraMovimentoVuotiDaDocumentoEliminato(QWidget* owner, CDatabase* database);
    ~CProcessGeneraMovimentoVuotiDaDocumentoEliminato() override;
    bool Run() override;
};
