#pragma once
// The ticket-state combo of the ticket dialogs: every STATO_COMANDA row by description, the
// state's ID as the item's data.
class CDatabase;
class QComboBox;

namespace StatiComanda {

// Database errors go through to the caller.
void Carica(QComboBox* combo, CDatabase* database);
void Seleziona(QComboBox* combo, long stato);
// The selected state; -1 when none is selected.
long Selezionato(const QComboBox* combo);

} // namespace StatiComanda
