#pragma once
// The documents of the shell's own windows: the control panel (never closes); the partner
// documents come from the framework.
#include "framework/mdi/CDocAzienda.h"

// The title of the control panel's window, by which the shell finds it.
extern const char* const g_szPannelloDiControllo;

class CDocMain : public CDorvoDocument {
    DECLARE_DYNCREATE(CDocMain)
public:
    CDocMain();
    ~CDocMain() override;

    // The control panel's window never closes.
    BOOL CanCloseFrame(QWidget* frame) override;
};
