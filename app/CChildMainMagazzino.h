#pragma once
// The command tree of warehouse and sales, in the layout of one warehouse module code: the first
// the installation runs, or the one given (the control panel shows a page for each running code).
#include "framework/controlpanel/CChildTreeMain.h"

class CChildMainMagazzino : public CChildTreeMain {
    DECLARE_DYNAMIC(CChildMainMagazzino)
public:
    CChildMainMagazzino(QWidget* parent, CDatabase* database, int module = 0);
    ~CChildMainMagazzino() override;

    // Builds the tree from its table; true.
    bool OnEventLoad() override;

    // The module code whose layout the tree shows; 0: the first the installation runs.
    int GetModulo() const { return m_module; }

private:
    int m_module;
};
