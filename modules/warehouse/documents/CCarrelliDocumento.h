#pragma once
// The cart variants this library builds, registered with the warehouse factory
// (CProcessMagazzino::GetChildCarrello) when the library loads and removed when it goes.
class CCarrelliDocumento {
public:
    CCarrelliDocumento() = delete;
    static void Registra();
    static void Rimuovi();
};
