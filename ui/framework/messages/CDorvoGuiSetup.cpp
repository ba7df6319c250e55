/*
 * Runs the three start-up installers in a fixed order: application set-up, then the message
 * handler, then the formula prompt.
 */
#include "framework/messages/CDorvoGuiSetup.h"

#include "framework/messages/CFormulaVariableDialog.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/LocaleService.h"

void CDorvoGuiSetup::Install() {
    CLocaleService::SetupApplication();
    CMessageBoxUtility::InstallHandler();
    CFormulaVariableDialog::Install();
}
