#pragma once
// The partner editor the program offers its windows: inserts and modifies go through the main
// window's broker to the processes the partner editor's library registered. Without them the
// user is told the function is not available yet.
#include "framework/application/CPartnerEditorHost.h"

class CShellPartnerEditor : public CPartnerEditorHost {
public:
    long InsertAzienda(QWidget* asking, int relation) override;
    bool ModificaAzienda(QWidget* asking, long id) override;
};
