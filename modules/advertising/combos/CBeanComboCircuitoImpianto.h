/*
 * Adds no state of its own to the description combo: CaricaElementi alone ties it to its table.
 */
#pragma once
// The site circuits (CIRCUITO_IMPIANTO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboCircuitoImpianto : public CBeanComboDescrizione {
public:
    explicit CBeanComboCircuitoImpianto(CDatabase* database = nullptr);
    ~CBeanComboCircuitoImpianto() override;

protected:
    void CaricaElementi() override;
};
