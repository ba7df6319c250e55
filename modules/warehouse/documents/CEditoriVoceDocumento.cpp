/*
 * Fills a registry of line editors with one factory per editor kind and empties those same slots
 * again. Registra hands over factories built by one template, so no dialog exists until a caller
 * asks the registry for one. Rimuovi walks the kinds that Registra set, which means a kind added
 * to one must be added to the other.
 */
#include "warehouse/documents/CEditoriVoceDocumento.h"

#include "warehouse/counter/CDlgVoceDocumentoComandaVarianti.h"
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CDlgVoceDocumentoMagaFrutta.h"
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"
#include "warehouse/documents/CDlgVoceDocumentoModa.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"

namespace line_editors_registration {
// The lambda captures nothing, so the creator stays valid after this call returns. Editor must be
// constructible from a parent and a database and convert to IDlgVoceDocumento; a class that does
// not fit fails to compile here.
template <class Editor> CDlgVoceDocumentoRegistry::Creator creatore() {
    return [](QWidget* parent, CDatabase* database) -> std::unique_ptr<IDlgVoceDocumento> {
        return std::make_unique<Editor>(parent, database);
    };
}
} // namespace line_editors_registration

void CEditoriVoceDocumento::Registra() {
    using namespace line_editors_registration;
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eFatturazione,
                                        creatore<CDlgVoceDocumentoFatturazione>());
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eAgente, creatore<CDlgVoceDocumentoAgente>());
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eMagazzino,
                                        creatore<CDlgVoceDocumentoMagazzino>());
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eMagaFrutta,
                                        creatore<CDlgVoceDocumentoMagaFrutta>());
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eModa, creatore<CDlgVoceDocumentoModa>());
    CDlgVoceDocumentoRegistry::Register(CDlgVoceDocumentoRegistry::eComanda,
                                        creatore<CDlgVoceDocumentoComandaVarianti>());
}

void CEditoriVoceDocumento::Rimuovi() {
    // An empty creator clears the slot, so the registry keeps no function object pointing into
    // this code.
    for (auto editor : {CDlgVoceDocumentoRegistry::eFatturazione, CDlgVoceDocumentoRegistry::eAgente,
                        CDlgVoceDocumentoRegistry::eMagazzino, CDlgVoceDocumentoRegistry::eMagaFrutta,
                        CDlgVoceDocumentoRegistry::eModa, CDlgVoceDocumentoRegistry::eComanda})
        CDlgVoceDocumentoRegistry::Register(editor, {});
}
