#pragma once
// The command tree of contacts.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainContatti : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainContatti)
public:
    CChildMainContatti(QWidget* parent, CDatabase* database);
    ~CChildMainContatti() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
