#pragma once
// The accounts: those of one company (and, when asked, those of no company), of one kind or
// of every kind; all accounts when nothing is set.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboConto : public CBeanComboLongData {
public:
    explicit CBeanComboConto(CDatabase* database = nullptr);
    ~CBeanComboConto() override;

    // The company of the accounts; a negative id: any company.
    void SetIDSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }
    // The kind of the accounts (0 generic, 1 bank current account); a negative kind: any.
    void SetTipoConto(int tipoConto) { m_nTipoConto = tipoConto; }
    // Also the accounts that belong to no company.
    void SetAltriIntestatari(bool altri) { m_bAltriIntestatari = altri; }
    // The account number shown after the description.
    void SetDescrizioneEstesa(bool estesa) { m_bDescrizioneEstesa = estesa; }

protected:
    void CaricaElementi() override;

private:
    long m_lIdSocieta = -1;
    int m_nTipoConto = -1;
    bool m_bAltriIntestatari = false;
    bool m_bDescrizioneEstesa = true;
};
