#pragma once
// The provinces, by name; all of them, or those of one region.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboProvincia : public CBeanComboLongData {
public:
    explicit CBeanComboProvincia(CDatabase* database = nullptr);
    ~CBeanComboProvincia() override;

    // The region whose provinces are listed from the next Carica; 0 or less: every province.
    void SetIdRegione(long idRegione) { m_lIdRegione = idRegione; }

protected:
    void CaricaElementi() override;

private:
    long m_lIdRegione = -1;
};
