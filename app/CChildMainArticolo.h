#pragma once
// The command tree of articles, in the layout of the module codes the installation runs.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainArticolo : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainArticolo)
public:
    CChildMainArticolo(QWidget* parent, CDatabase* database);
    ~CChildMainArticolo() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
