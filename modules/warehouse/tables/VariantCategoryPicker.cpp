/*
 * Runs the category list as a modal picker and then reloads the combo, whether the user confirmed
 * or cancelled. The list is looked up by an action string, and when it cannot be had the combo is
 * not touched.
 */
#include "warehouse/tables/VariantCategoryPicker.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/lists/CDorvoListDialog.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "warehouse/combos/CBeanComboCategoria.h"

#include <memory>

bool PickVariantCategory(QWidget*, CDatabase* database, CBeanComboCategoria& combo) {
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    const CDorvoActionString action(QStringLiteral("?module=magazzino&action=listacategorie"));
    std::unique_ptr<CDorvoListDialog> list(application->GetModule()->GetAction(action)
                                               ? application->GetObjecAsDorvoListDialog(action)
                                               : nullptr);
    if (!list) {
        AfxMessageBox(TestoFunzioneNonDisponibile(),
                      MB_ICONINFORMATION);
        return false;
    }
    list->SetDatabase(database);
    // Set before DoModal, so the list opens for choosing.
    list->SetOperation(eOperationSelect);
    const int result = list->DoModal();
    combo.Memorizza();
    // Only OK passes 1; the ID is read while the list object still exists.
    combo.CaricaESeleziona(result == IDOK ? 1 : 0, list->GetVirtualPropertyAsString(QStringLiteral("id")));
    return true;
}
