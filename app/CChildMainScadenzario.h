#pragma once
// The command tree of payment schedules, payments and the cash journal.
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainScadenzario : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainScadenzario)
public:
    CChildMainScadenzario(QWidget* parent, CDatabase* database);
    ~CChildMainScadenzario() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;
};
