#pragma once
// The command tree of returnable empties.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainVuoti : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainVuoti)
public:
    CChildMainVuoti(QWidget* parent, CDatabase* database);
    ~CChildMainVuoti() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
