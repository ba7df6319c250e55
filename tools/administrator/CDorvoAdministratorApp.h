#pragma once
// corvaBizAdministrator's application: the framework's start, the configuration named on the
// command line ("/conf NAME", else the default one), the single-user check of an embedded
// configuration (a running corvaBiz on the same data folder stops it), then the one dialog.
#include "framework/application/CWinAppEx.h"

class CDorvoAdministratorApp : public CWinAppEx {
public:
    CDorvoAdministratorApp();
    BOOL InitInstance() override;
};
