/*
 * Declares a combo with long keys whose items are read from the database by the CaricaElementi
 * override.
 */
#pragma once
// The payment formulas, by description.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboFormulaPagamento : public CBeanComboLongData {
public:
    explicit CBeanComboFormulaPagamento(CDatabase* database = nullptr);
    ~CBeanComboFormulaPagamento() override;

protected:
    void CaricaElementi() override;
};
