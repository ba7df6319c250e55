#include "warehouse/documents/CCarrelloDialoghi.h"

namespace cart_dialogs {
CCarrelloDialoghi::Trattenuta& trattenuta() {
    static CCarrelloDialoghi::Trattenuta d;
    return d;
}
CCarrelloDialoghi::Righe& carrello2() {
    static CCarrelloDialoghi::Righe d;
    return d;
}
CCarrelloDialoghi::Righe& residuo() {
    static CCarrelloDialoghi::Righe d;
    return d;
}
} // namespace cart_dialogs

void CCarrelloDialoghi::RegisterTrattenuta(Trattenuta dialogo) {
    cart_dialogs::trattenuta() = std::move(dialogo);
}

const CCarrelloDialoghi::Trattenuta* CCarrelloDialoghi::GetTrattenuta() {
    return cart_dialogs::trattenuta() ? &cart_dialogs::trattenuta() : nullptr;
}

void CCarrelloDialoghi::RegisterCarrello2(Righe dialogo) {
    cart_dialogs::carrello2() = std::move(dialogo);
}

const CCarrelloDialoghi::Righe* CCarrelloDialoghi::GetCarrello2() {
    return cart_dialogs::carrello2() ? &cart_dialogs::carrello2() : nullptr;
}

void CCarrelloDialoghi::RegisterResiduoOrdini(Righe dialogo) {
    cart_dialogs::residuo() = std::move(dialogo);
}

const CCarrelloDialoghi::Righe* CCarrelloDialoghi::GetResiduoOrdini() {
    return cart_dialogs::residuo() ? &cart_dialogs::residuo() : nullptr;
}
