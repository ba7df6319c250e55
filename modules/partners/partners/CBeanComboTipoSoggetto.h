#pragma once
// The relation filter of the partners: all (-1), then the values of F_TIPO_RAPPORTO (0 partner
// only, 1 customer, 2 supplier, 3 both). A new combo holds -1.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoSoggetto : public CBeanComboLongData {
public:
    explicit CBeanComboTipoSoggetto(CDatabase* database = nullptr);
    ~CBeanComboTipoSoggetto() override;

protected:
    void CaricaElementi() override;
};
