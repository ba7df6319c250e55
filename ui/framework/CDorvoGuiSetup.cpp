#include "framework/CDorvoGuiSetup.h"

#include "framework/CFormulaVariableDialog.h"
#include "framework/CMessageBoxUtility.h"

void CDorvoGuiSetup::Install() {
    CMessageBoxUtility::InstallHandler();
    CFormulaVariableDialog::Install();
}
