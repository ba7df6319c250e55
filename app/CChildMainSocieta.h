#pragma once
// The command tree of the own companies, their sites and collaborators.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainSocieta : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainSocieta)
public:
    CChildMainSocieta(QWidget* parent, CDatabase* database);
    ~CChildMainSocieta() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
