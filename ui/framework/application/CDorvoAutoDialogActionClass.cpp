/*
 * Runs the named dialog through ExecuteRegisteredDialog with eOperationModify and returns its
 * result.
 */
#include "framework/application/CDorvoAutoDialogActionClass.h"

IMPLEMENT_DYNCREATE(CDorvoAutoDialogActionClass, CDorvoActionClass)

bool CDorvoAutoDialogActionClass::ExecuteAction() {
    return ExecuteRegisteredDialog(eOperationModify);
}
