/*
 * Leaves reading and error handling to the shared loader and supplies just the table through its
 * CaricaElementi override.
 */
#pragma once
// The advertising media (MEZZO_PUBBLICITARIO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboMezzoPubblicitario : public CBeanComboDescrizione {
public:
    explicit CBeanComboMezzoPubblicitario(CDatabase* database = nullptr);
    ~CBeanComboMezzoPubblicitario() override;

protected:
    void CaricaElementi() override;
};
