#pragma once
// Writes the container movement of a saved document whose causal names a container causal:
// the header (numbered per container causal and year), one line per container of each article
// line, and the link to the document.
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumento.h"

class CProcessGeneraMovimentoVuotiDaDocumentoInserito : public CProcessGeneraMovimentoVuotiDaDocumento {
public:
    CProcessGeneraMovimentoVuotiDaDocumentoInserito(QWidget* owner, CDatabase* database);
    ~CProcessGeneraMovimentoVuotiDaDocumentoInserito() override;
    bool Run() override;

private:
    // The new movement's key; -1 (told) on a database error.
    long ScriviTestata();
    bool ScriviRighe(long id);
    bool ScriviRiferimento(long id);
};
