#pragma once
// The base of runnable actions: created for an action string, run once, deleted.
// A derived class reads its parameters from the action string and works in ExecuteAction.
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CObject.h"

class CDorvoActionClass : public CObject {
    DECLARE_DYNAMIC(CDorvoActionClass)
public:
    CDorvoActionClass();
    ~CDorvoActionClass() override;

    void SetActionString(const CDorvoActionString& action);
    const CDorvoActionString& GetActionString() const { return m_ActionString; }

    virtual bool ExecuteAction() = 0;

protected:
    // The body of the framework's window actions: opens modally the framework dialog
    // registered for the action string's "moduleexec" and "actionexec", with the operation and
    // the application's database, and deletes it; true once it ran. False when nothing is
    // registered, the class cannot be created, or it is no framework dialog (the object made
    // is deleted).
    bool ExecuteRegisteredDialog(EDorvoWindowOperation operation);

    CDorvoActionString m_ActionString;
};
