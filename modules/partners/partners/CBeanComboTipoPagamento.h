/*
 * Declares a combo with long keys, whose items are loaded from the database in the CaricaElementi
 * override.
 */
#pragma once
// The payment types, by description.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoPagamento : public CBeanComboLongData {
public:
    explicit CBeanComboTipoPagamento(CDatabase* database = nullptr);
    ~CBeanComboTipoPagamento() override;

protected:
    void CaricaElementi() override;
};
