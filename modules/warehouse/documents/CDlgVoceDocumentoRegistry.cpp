/*
 * Keeps one process-wide table from editor kind to the function that builds its dialog, so a cart
 * can ask for an editor by kind without depending on the dialog's class.
 */
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"

#include "warehouse/documents/IDlgVoceDocumento.h"

#include <map>

namespace line_editor_registry {
std::map<int, CDlgVoceDocumentoRegistry::Creator>& creators() {
    // Built on first use, so a registration made during another file's static initialisation finds
    // the map ready.
    static std::map<int, CDlgVoceDocumentoRegistry::Creator> map;
    return map;
}
} // namespace line_editor_registry

void CDlgVoceDocumentoRegistry::Register(EEditor editor, Creator creator) {
    if (creator)
        line_editor_registry::creators()[editor] = std::move(creator);
    else
        line_editor_registry::creators().erase(editor);
}

std::unique_ptr<IDlgVoceDocumento> CDlgVoceDocumentoRegistry::New(EEditor editor, QWidget* parent,
                                                                  CDatabase* database) {
    const auto it = line_editor_registry::creators().find(editor);
    if (it == line_editor_registry::creators().end())
        return nullptr;
    return it->second(parent, database);
}
