/*
 * Declares a combo with long keys whose CaricaElementi override takes the items from the database.
 */
#pragma once
// The contact types, by name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoContatto : public CBeanComboLongData {
public:
    explicit CBeanComboTipoContatto(CDatabase* database = nullptr);
    ~CBeanComboTipoContatto() override;

protected:
    void CaricaElementi() override;
};
