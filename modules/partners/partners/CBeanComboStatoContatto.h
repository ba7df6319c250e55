/*
 * Declares a combo with long keys whose items the CaricaElementi override reads from the database.
 */
#pragma once
// The contact states, by name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboStatoContatto : public CBeanComboLongData {
public:
    explicit CBeanComboStatoContatto(CDatabase* database = nullptr);
    ~CBeanComboStatoContatto() override;

protected:
    void CaricaElementi() override;
};
