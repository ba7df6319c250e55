#pragma once
// The command tree of warehouse and sales, in the layout of the first warehouse module code the installation
// runs.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainMagazzino : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainMagazzino)
public:
    CChildMainMagazzino(QWidget* parent, CDatabase* database);
    ~CChildMainMagazzino() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
