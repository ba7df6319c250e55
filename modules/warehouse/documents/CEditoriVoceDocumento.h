#pragma once
// The line editors this library builds, registered with the carts' editor seam
// (CDlgVoceDocumentoRegistry) when the library loads and removed when it goes.
class CEditoriVoceDocumento {
public:
    CEditoriVoceDocumento() = delete;
    static void Registra();
    static void Rimuovi();
};
