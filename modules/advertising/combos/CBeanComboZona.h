#pragma once
// The distribution zones (ZONA), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboZona : public CBeanComboDescrizione {
public:
    explicit CBeanComboZona(CDatabase* database = nullptr);
    ~CBeanComboZona() override;

protected:
    void CaricaElementi() override;
};
