#pragma once
// The counter screens the shell shows on its "Banco" tab, registered as library pages.

namespace PagineBanco {

void Registra();
void Rimuovi();

} // namespace PagineBanco
