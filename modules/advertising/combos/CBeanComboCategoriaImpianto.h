/*
 * Overrides just the loading step of the description combo; the chosen key and its selection stay
 * with the bases.
 */
#pragma once
// The site categories (CATEGORIA_IMPIANTO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboCategoriaImpianto : public CBeanComboDescrizione {
public:
    explicit CBeanComboCategoriaImpianto(CDatabase* database = nullptr);
    ~CBeanComboCategoriaImpianto() override;

protected:
    void CaricaElementi() override;
};
