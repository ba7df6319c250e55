#pragma once
// The line editors of the carts, by kind: the dialog that builds one registers its creator
// (a later registration replaces the earlier one, an empty creator removes it). A cart whose
// editor is not registered tells the user "Funzione non ancora disponibile in questa
// versione." and changes nothing.
#include <functional>
#include <memory>

class CDatabase;
class IDlgVoceDocumento;
class QWidget;

class CDlgVoceDocumentoRegistry {
public:
    CDlgVoceDocumentoRegistry() = delete;

    enum EEditor {
        eFatturazione,
        eAgente,
        eMagazzino,
        eMagaFrutta,
        eModa,
        eComanda,
    };
    using Creator = std::function<std::unique_ptr<IDlgVoceDocumento>(QWidget* parent, CDatabase* database)>;
    static void Register(EEditor editor, Creator creator);
    // A new editor, null when none is registered.
    static std::unique_ptr<IDlgVoceDocumento> New(EEditor editor, QWidget* parent, CDatabase* database);
};
