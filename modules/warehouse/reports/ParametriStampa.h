#pragma once
// The report-parameter dialogs of the warehouse library, registered with the shell under
// their parser names (the report launcher opens them by a report's PARSER): the schedule,
// cash-journal and cash-book reports, the counter-sale reports, the document lists, the stock,
// batch, order, price-list and returnable-container reports.
namespace ParametriStampa {

void Registra();
void Rimuovi();

} // namespace ParametriStampa
