#pragma once
// The payment windows in the program: the payment list (14/87), the new-payment (11/39-40) and
// new-cash-entry (11/42-43) requests, and the seams other windows reach them through (the
// instalment dialog's payments, a document schedule's closing payment, the counter sale's
// cash-journal entries).
namespace Effetti {
void Registra();
void Rimuovi();
} // namespace Effetti
