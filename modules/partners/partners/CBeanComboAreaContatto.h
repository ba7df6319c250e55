/*
 * Declares a combo with long keys whose items come from the database through the CaricaElementi
 * override.
 */
#pragma once
// The contact areas, by name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboAreaContatto : public CBeanComboLongData {
public:
    explicit CBeanComboAreaContatto(CDatabase* database = nullptr);
    ~CBeanComboAreaContatto() override;

protected:
    void CaricaElementi() override;
};
