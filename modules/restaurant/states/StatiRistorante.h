#pragma once
// The two state tables of the restaurant as reference tables (RefTable.h): the states of an
// order ticket (STATO_COMANDA) and of a table (STATO_TAVOLO, with the icon the room plan
// draws). Some states have a role the programs rely on and cannot be deleted.
#include "framework/reftables/RefTable.h"

namespace StatiRistorante {

const SRefTable& StatoComanda();
const SRefTable& StatoTavolo();

// The states whose roles are fixed: tickets 1 open and 2 closed; tables 1 free, 2 ordered,
// 3 pre-bill saved, 5 a ticket being opened.
bool IsStatoComandaFisso(long id);
bool IsStatoTavoloFisso(long id);
// The message that refuses the deletion of such a state.
QString StatoFissoMessage(const QString& descrizione);

// The large icons of the table states (32 pixels, indexed by STATO_TAVOLO.ICONA).
constexpr UINT kIconeStatoTavolo = 12016;

} // namespace StatiRistorante
