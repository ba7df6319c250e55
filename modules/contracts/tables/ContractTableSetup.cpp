/*
 * Gives the lists and selectors of the contract tables one common shape, so that they differ only
 * in table, caption and the window they open. That window is passed as a runtime class, not as an
 * object, which keeps this code free of the concrete dialogs.
 */
#include "contracts/tables/ContractTableSetup.h"

namespace ContractTableSetup {

void Lista(CDorvoAutoListDialog* list, const QString& table, const QString& caption,
           const CRuntimeClass* form) {
    using T = CDorvoListColumnInfo;
    list->setWindowTitle(caption);
    list->SetTableName(table);
    list->AddColumn(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), false, 400, 0, T::eText,
                    true, true);
    list->AddColumn(QStringLiteral("Id"), QStringLiteral("ID"), true, 0, 1, T::eInteger, false, false);
    list->SetFormRuntimeClass(form);
}

// What is shown and sorted is DESCRIZIONE, while the value kept is ID.
void Selettore(CDorvoAutoChildComboSelect* selector, const QString& table, const CRuntimeClass* list) {
    selector->SetTableName(table);
    selector->SetTableSort(QStringLiteral("DESCRIZIONE"));
    selector->SetDataColumnName(QStringLiteral("ID"));
    selector->AddColumn(100, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    selector->SetListRuntimeClass(list);
}

} // namespace ContractTableSetup
