#pragma once
// The action "?module=sistema&action=actiondialogclass&moduleexec=<module>&actionexec=<action>": opens
// the framework dialog registered for moduleexec/actionexec modally to modify (operation 2),
// on the application's database. False when there is none.
#include "framework/application/CDorvoActionClass.h"

class CDorvoAutoDialogActionClass : public CDorvoActionClass {
    DECLARE_DYNCREATE(CDorvoAutoDialogActionClass)
public:
    bool ExecuteAction() override;
};
