/*
 * Sets up the application-wide services in order: locale, message box handler, formula variable
 * dialog.
 */
#include "framework/CDorvoGuiSetup.h"

#include "framework/CFormulaVariableDialog.h"
#include "framework/CMessageBoxUtility.h"
#include "platform/LocaleService.h"

void CDorvoGuiSetup::Install() {
    CLocaleService::SetupApplication();
    CMessageBoxUtility::InstallHandler();
    CFormulaVariableDialog::Install();
}
