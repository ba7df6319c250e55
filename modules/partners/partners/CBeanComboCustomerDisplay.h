#pragma once
// The customer-display models the devices know (one).
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboCustomerDisplay : public CBeanComboLongData {
public:
    explicit CBeanComboCustomerDisplay(CDatabase* database = nullptr);
    ~CBeanComboCustomerDisplay() override;

protected:
    void CaricaElementi() override;
};
