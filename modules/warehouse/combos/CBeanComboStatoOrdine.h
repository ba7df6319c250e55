/*
 * Declares a database-backed combo with numeric keys; its rows come from the CaricaElementi
 * override.
 */
#pragma once
// The order states, by name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboStatoOrdine : public CBeanComboLongData {
public:
    explicit CBeanComboStatoOrdine(CDatabase* database = nullptr);
    ~CBeanComboStatoOrdine() override;

protected:
    void CaricaElementi() override;
};
