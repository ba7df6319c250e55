#pragma once
// The payment types, by description.
#include "framework/CBeanCombo.h"

class CBeanComboTipoPagamento : public CBeanComboLongData {
public:
    explicit CBeanComboTipoPagamento(CDatabase* database = nullptr);
    ~CBeanComboTipoPagamento() override;

protected:
    void CaricaElementi() override;
};
