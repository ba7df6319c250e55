/*
 * A description combo whose CaricaElementi override picks the table; the items' keys are the rows'
 * IDs.
 */
#pragma once
// The site states (STATO_IMPIANTO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboStatoImpianto : public CBeanComboDescrizione {
public:
    explicit CBeanComboStatoImpianto(CDatabase* database = nullptr);
    ~CBeanComboStatoImpianto() override;

protected:
    void CaricaElementi() override;
};
