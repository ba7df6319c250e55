#pragma once
// The kinds of account: generic (0) and bank current account (1).
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoConto : public CBeanComboLongData {
public:
    explicit CBeanComboTipoConto(CDatabase* database = nullptr);
    ~CBeanComboTipoConto() override;

protected:
    void CaricaElementi() override;
};
