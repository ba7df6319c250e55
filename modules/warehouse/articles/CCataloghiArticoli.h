#pragma once
// The catalogue panes this library builds, registered with the warehouse factory
// (CProcessMagazzino::GetChildListaArticoli) when the library loads and removed when it goes.
class CCataloghiArticoli {
public:
    CCataloghiArticoli() = delete;
    static void Registra();
    static void Rimuovi();
};
