#pragma once
// The action that opens a control panel (module "sistema", action "createcontrolpanel"):
// every run opens another control-panel window, maximised.
#include "framework/application/CDorvoActionClass.h"

class CMultiDocTemplateEx;

class CActionCreateControPanel : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionCreateControPanel)
public:
    CActionCreateControPanel();
    ~CActionCreateControPanel() override;

    // Always true.
    bool ExecuteAction() override;

    // The control panel's document template (resource 6629: CControlPanelDoc,
    // CControlPanelFrame, CControlPanelView), made on the first call and kept for the
    // process.
    static CMultiDocTemplateEx* GetDocTemplate();
};
