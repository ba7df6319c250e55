#pragma once
// The command tree of partners: customers, suppliers and subjects.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainSoggetti : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainSoggetti)
public:
    CChildMainSoggetti(QWidget* parent, CDatabase* database);
    ~CChildMainSoggetti() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
