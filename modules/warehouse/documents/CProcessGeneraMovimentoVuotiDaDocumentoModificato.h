#pragma once
// Rebuilds the container movement of a changed document: the old one deleted, a new one
// written (new key, next free number), in one transaction.
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumento.h"

class CProcessGeneraMovimentoVuotiDaDocumentoModificato : public CProcessGeneraMovimentoVuotiDaDocumento {
public:
    CProcessGeneraMovimentoVuotiDaDocumentoModificato(QWidget* owner, CDatabase* database);
    ~CProcessGeneraMovimentoVuotiDaDocumentoModificato() override;
    bool Run() override;
};
