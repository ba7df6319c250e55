/*
 * Registers a factory with the shell for each of the four counter screens, under a fixed page
 * name. When the shell calls a factory, it builds the screen on the given view, already set to
 * insert. Rimuovi registers an empty factory under the same names, so a name added to one function
 * must be added to the other.
 */
#include "warehouse/counter/PagineBanco.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CChildDeskTouch.h"

namespace PagineBanco {

namespace {

// A counter screen on the view, its window created; null when it cannot be created.
template <class TDesk> CDorvoListWindow* creaBanco(QWidget* view, CDatabase* database) {
    auto* desk = new TDesk(view, database);
    desk->SetOperation(eOperationInsert);
    // The operation is set before this call, so it is already in place while the window is
    // created. On failure the screen is deleted here, since the caller receives only null.
    if (!desk->Create(TDesk::IDD, view)) {
        delete desk;
        return nullptr;
    }
    return desk;
}

} // namespace

void Registra() {
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancomagazzino"), creaBanco<CChildDeskMagazzino>);
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancomoda"), creaBanco<CChildDeskModa>);
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancotouch"), creaBanco<CChildDeskTouch>);
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancoristorazione"), creaBanco<CChildDeskRistorazione>);
}

void Rimuovi() {
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancomagazzino"), {});
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancomoda"), {});
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancotouch"), {});
    CDorvoShellRegistry::RegisterPage(QStringLiteral("bancoristorazione"), {});
}

} // namespace PagineBanco
