#pragma once
// The warehouse causals, by description: those of a module, those allowed for new documents,
// those of the counter sale; the selected causal is always listed.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboCausaleMagazzino : public CBeanComboLongData {
public:
    explicit CBeanComboCausaleMagazzino(CDatabase* database = nullptr);
    ~CBeanComboCausaleMagazzino() override;

    // Used from the next Carica. Module -1: any.
    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    void SetCheckFNuovo(bool check) { m_bCheckFNuovo = check; }
    void SetVenditaBanco(bool venditaBanco) { m_bVenditaBanco = venditaBanco; }

protected:
    void CaricaElementi() override;

private:
    int m_nIdModulo = -1;
    bool m_bCheckFNuovo = false;
    bool m_bVenditaBanco = false;
};
