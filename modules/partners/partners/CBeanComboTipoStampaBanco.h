#pragma once
// The default counter print of a payment type: none set (-1), no print (0), receipt (1),
// invoice receipt (2), printer print (3). A new combo holds a key no item carries, so that it
// shows no selection until the window gives it a value.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoStampaBanco : public CBeanComboLongData {
public:
    explicit CBeanComboTipoStampaBanco(CDatabase* database = nullptr);
    ~CBeanComboTipoStampaBanco() override;

    // The key a new combo holds.
    static constexpr long NESSUNA_SCELTA = -2;

protected:
    void CaricaElementi() override;
};
