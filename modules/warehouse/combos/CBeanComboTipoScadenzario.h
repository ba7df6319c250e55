#pragma once
// The schedule kinds: both (the null item, 0), receivable (1), payable (-1). No database.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoScadenzario : public CBeanComboLongData {
public:
    CBeanComboTipoScadenzario();
    ~CBeanComboTipoScadenzario() override;

protected:
    void CaricaElementi() override;
};
