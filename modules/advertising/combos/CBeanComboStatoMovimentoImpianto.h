#pragma once
// The states of the site movements (STATO_MOVIMENTO_IMPIANTO), by description.
#include "advertising/combos/CBeanComboDescrizione.h"

class CBeanComboStatoMovimentoImpianto : public CBeanComboDescrizione {
public:
    explicit CBeanComboStatoMovimentoImpianto(CDatabase* database = nullptr);
    ~CBeanComboStatoMovimentoImpianto() override;

protected:
    void CaricaElementi() override;
};
