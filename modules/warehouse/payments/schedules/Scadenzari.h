#pragma once
// What the payment-schedule windows register in the program: the new-schedule requests of
// the control panel (11/47 with the configured direction, 11/48 receivable, 11/49 payable)
// the instalment generation of the schedule dialog, and the schedule generation, modify and
// list of the document processes.
namespace Scadenzari {
void Registra();
void Rimuovi();
} // namespace Scadenzari
