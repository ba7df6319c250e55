#pragma once
// The base of runnable actions: created for an action string, run once, deleted.
// A derived class reads its parameters from the action string and works in ExecuteAction.
#include "framework/CDorvoActionString.h"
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
    CDorvoActionString m_ActionString;
};
