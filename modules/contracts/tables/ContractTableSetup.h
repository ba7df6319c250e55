#pragma once
// How the lists and selectors of the three tables of contracts (types, states, periodicities)
// are set up: a list shows the description and the hidden id and opens the table's form; a
// selector is sorted by description, keeps the id and opens the table's list.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"

namespace ContractTableSetup {

void Lista(CDorvoAutoListDialog* list, const QString& table, const QString& caption,
           const CRuntimeClass* form);
void Selettore(CDorvoAutoChildComboSelect* selector, const QString& table, const CRuntimeClass* list);

} // namespace ContractTableSetup
