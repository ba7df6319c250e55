/*
 * Declares a combo with long keys, filled from the database by the CaricaElementi override.
 */
#pragma once
// The regions, by name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboRegione : public CBeanComboLongData {
public:
    explicit CBeanComboRegione(CDatabase* database = nullptr);
    ~CBeanComboRegione() override;

protected:
    void CaricaElementi() override;
};
