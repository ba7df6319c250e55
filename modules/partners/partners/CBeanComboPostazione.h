#pragma once
// The workstations, by name; the key is the workstation's name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboPostazione : public CBeanComboStringData {
public:
    explicit CBeanComboPostazione(CDatabase* database = nullptr);
    ~CBeanComboPostazione() override;

protected:
    void CaricaElementi() override;
};
