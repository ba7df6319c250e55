#pragma once
// The causals of the site movements (CAUSALE_MOVIMENTO_IMPIANTO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboCausaleMovimentoImpianto : public CBeanComboDescrizione {
public:
    explicit CBeanComboCausaleMovimentoImpianto(CDatabase* database = nullptr);
    ~CBeanComboCausaleMovimentoImpianto() override;

protected:
    void CaricaElementi() override;
};
