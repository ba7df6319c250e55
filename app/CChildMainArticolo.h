#pragma once
// The command tree of articles, in the layout of the first module codes the installation runs;
// the leaves of the other running modules' layouts that it lacks follow in a folder each.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainArticolo : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainArticolo)
public:
    CChildMainArticolo(QWidget* parent, CDatabase* database);
    ~CChildMainArticolo() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
