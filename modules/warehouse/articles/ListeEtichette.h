#pragma once
// The label queues in the main program's list factory: 90 the article queue (the fashion
// queue for the module codes 19 and 21), 91 the lot queue of the module.
namespace ListeEtichette {

void Registra();
void Rimuovi();

} // namespace ListeEtichette
