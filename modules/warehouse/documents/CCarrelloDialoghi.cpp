/*
 * Holds one replaceable creator for each of three cart dialogs and builds a dialog on request. The
 * Register functions store into the slots and the New functions read them, so registration has to
 * come before use.
 */
#include "warehouse/documents/CCarrelloDialoghi.h"

#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/IDlgTrattenuta.h"

namespace cart_dialogs {
// The slot is a local static, built at first use, so a registration made while other globals are
// still being initialised finds it ready. The three slots work alike.
CCarrelloDialoghi::CreatorTrattenuta& trattenuta() {
    static CCarrelloDialoghi::CreatorTrattenuta c;
    return c;
}
CCarrelloDialoghi::CreatorCarrello2& carrello2() {
    static CCarrelloDialoghi::CreatorCarrello2 c;
    return c;
}
CCarrelloDialoghi::CreatorResiduoOrdini& residuo() {
    static CCarrelloDialoghi::CreatorResiduoOrdini c;
    return c;
}
} // namespace cart_dialogs

// Replaces whatever was stored; an empty function makes NewTrattenuta return null again.
void CCarrelloDialoghi::RegisterTrattenuta(CreatorTrattenuta creator) {
    cart_dialogs::trattenuta() = std::move(creator);
}

void CCarrelloDialoghi::RegisterCarrello2(CreatorCarrello2 creator) {
    cart_dialogs::carrello2() = std::move(creator);
}

void CCarrelloDialoghi::RegisterResiduoOrdini(CreatorResiduoOrdini creator) {
    cart_dialogs::residuo() = std::move(creator);
}

std::unique_ptr<IDlgTrattenuta> CCarrelloDialoghi::NewTrattenuta(QWidget* parent, CDatabase* database) {
    const CreatorTrattenuta& c = cart_dialogs::trattenuta();
    // Calling an empty std::function would throw, so the slot is tested first and null tells the
    // caller that no dialog is available.
    return c ? c(parent, database) : nullptr;
}

std::unique_ptr<IDlgCarrello2> CCarrelloDialoghi::NewCarrello2(QWidget* parent, CDatabase* database,
                                                               const CDomainDocumento* documento) {
    const CreatorCarrello2& c = cart_dialogs::carrello2();
    return c ? c(parent, database, documento) : nullptr;
}

std::unique_ptr<IDlgResiduoOrdini> CCarrelloDialoghi::NewResiduoOrdini(QWidget* parent, CDatabase* database) {
    const CreatorResiduoOrdini& c = cart_dialogs::residuo();
    return c ? c(parent, database) : nullptr;
}
