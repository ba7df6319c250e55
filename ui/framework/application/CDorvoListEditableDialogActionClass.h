#pragma once
// The action "?module=sistema&action=actionlisteditableclass&moduleexec=<module>&actionexec=<action>": opens
// the framework dialog registered for moduleexec/actionexec modally to manage its table (operation 5),
// on the application's database. False when there is none.
#include "framework/application/CDorvoActionClass.h"

class CDorvoListEditableDialogActionClass : public CDorvoActionClass {
    DECLARE_DYNCREATE(CDorvoListEditableDialogActionClass)
public:
    bool ExecuteAction() override;
};
