#pragma once
// The sites of one company, by site type, optionally with the invoicing site first.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboSedeSocieta : public CBeanComboLongData {
public:
    explicit CBeanComboSedeSocieta(CDatabase* database = nullptr);
    ~CBeanComboSedeSocieta() override;

    // The company whose sites are listed from the next Carica.
    void SetSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }
    // The invoicing site(s) listed first.
    void SetFatturazione(bool fatturazione) { m_bFatturazione = fatturazione; }

protected:
    void CaricaElementi() override;

private:
    long m_lIdSocieta = -1;
    bool m_bFatturazione = false;
};
