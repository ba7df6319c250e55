/*
 * Supplies the warehouse process with a create and release pair for each of five cart variants.
 * Registra installs the pairs, and the process later calls one to build a cart with its module
 * number already set. Rimuovi puts empty functions in their place.
 */
#include "warehouse/documents/CCarrelliDocumento.h"

#include "warehouse/documents/CChildDlgCarrelloMagaFrutta.h"
#include "warehouse/documents/CChildDlgCarrelloModa.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace document_carts {

// Takes the concrete type and returns the base pointer, so every creator lambda has the same
// return type.
template <class T> CChildDlgCarrello* crea(T* carrello, int idModulo) {
    carrello->SetIdModulo(idModulo);
    return carrello;
}

// Registered beside the creator so that a cart is deleted by the library that allocated it.
void rilascia(CChildDlgCarrello* carrello) {
    delete carrello;
}

} // namespace document_carts

// A variant added here must be added to the list in Rimuovi too.
void CCarrelliDocumento::Registra() {
    using namespace document_carts;
    using F = CProcessMagazzino;
    F::RegisterChildCarrello(
        F::eCarrelloFatturazione,
        [](QWidget* parent, CDatabase* database, CDomainDocumento* documento, int idModulo) {
            return crea(new CChildDlgCarrelloFatturazione(parent, database, documento), idModulo);
        },
        rilascia);
    F::RegisterChildCarrello(
        F::eCarrelloAgente,
        [](QWidget* parent, CDatabase* database, CDomainDocumento* documento, int idModulo) {
            return crea(new CChildDlgCarrelloAgente(parent, database, documento), idModulo);
        },
        rilascia);
    F::RegisterChildCarrello(
        F::eCarrelloMagazzino,
        [](QWidget* parent, CDatabase* database, CDomainDocumento* documento, int idModulo) {
            return crea(CChildDlgCarrelloMagazzino::New(parent, database, documento), idModulo);
        },
        rilascia);
    F::RegisterChildCarrello(
        F::eCarrelloMagaFrutta,
        [](QWidget* parent, CDatabase* database, CDomainDocumento* documento, int idModulo) {
            return crea(CChildDlgCarrelloMagaFrutta::New(parent, database, documento), idModulo);
        },
        rilascia);
    F::RegisterChildCarrello(
        F::eCarrelloModa,
        [](QWidget* parent, CDatabase* database, CDomainDocumento* documento, int idModulo) {
            return crea(CChildDlgCarrelloModa::New(parent, database, documento), idModulo);
        },
        rilascia);
}

// Clears the same five variants. A pair left behind would point to code that goes away with the
// library.
void CCarrelliDocumento::Rimuovi() {
    using F = CProcessMagazzino;
    for (F::EVarianteCarrello v : {F::eCarrelloFatturazione, F::eCarrelloAgente, F::eCarrelloMagazzino,
                                   F::eCarrelloMagaFrutta, F::eCarrelloModa})
        F::RegisterChildCarrello(v, {}, {});
}
