/*
 * Runs the named dialog through ExecuteRegisteredDialog with eOperationList and returns its
 * result.
 */
#include "framework/application/CDorvoListDialogActionClass.h"

IMPLEMENT_DYNCREATE(CDorvoListDialogActionClass, CDorvoActionClass)

bool CDorvoListDialogActionClass::ExecuteAction() {
    return ExecuteRegisteredDialog(eOperationList);
}
