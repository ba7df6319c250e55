#pragma once
// The command tree of advertising sites and flyer campaigns.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainVolantinaggio : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainVolantinaggio)
public:
    CChildMainVolantinaggio(QWidget* parent, CDatabase* database);
    ~CChildMainVolantinaggio() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
