#include "warehouse/documents/CEditoriVoceDocumento.h"

#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"

void CEditoriVoceDocumento::Registra() {
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eFatturazione,
                                        [](QWidget* parent, CDatabase* database) -> std::unique_ptr<IDlgVoceDocumento> {
                                            return std::make_unique<CDlgVoceDocumentoFatturazione>(parent, database);
                                        });
}

void CEditoriVoceDocumento::Rimuovi() {
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eFatturazione, {});
}
