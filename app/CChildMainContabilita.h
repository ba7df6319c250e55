#pragma once
// The command tree of accounting: registrations, chart of accounts, causals and ledger accounts.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainContabilita : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainContabilita)
public:
    CChildMainContabilita(QWidget* parent, CDatabase* database);
    ~CChildMainContabilita() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
