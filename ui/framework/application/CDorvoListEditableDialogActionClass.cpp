/*
 * Passes eOperationList to ExecuteRegisteredDialog, which opens the named dialog, and returns its
 * result.
 */
#include "framework/application/CDorvoListEditableDialogActionClass.h"

IMPLEMENT_DYNCREATE(CDorvoListEditableDialogActionClass, CDorvoActionClass)

bool CDorvoListEditableDialogActionClass::ExecuteAction() {
    return ExecuteRegisteredDialog(eOperationList);
}
