#pragma once
// What the room and table windows share: their list columns, the room and state combos, and
// the question whether an open ticket holds a table.
#include <QString>

class CDatabase;
class QComboBox;

namespace Sale {

// The rooms by DESCRIZIONE, each with its ID as item data.
void CaricaSale(QComboBox* combo, CDatabase* database);
// " *** Tutti *** " (-1), then the table states by DESCRIZIONE with their IDs.
void CaricaStatiTavolo(QComboBox* combo, CDatabase* database);
// Selects the item of the ID (none when absent).
void Seleziona(QComboBox* combo, long id);
// The ID of the selected item, -1 when none.
long IdSelezionato(const QComboBox* combo);
// The number of a table of the room that an open ticket (ticket state 1) holds: the table
// `numero`, or any table of the room when numero is below 1. 0 when none.
long TavoloConComandaAperta(CDatabase* database, long sala, long numero = 0);

} // namespace Sale
