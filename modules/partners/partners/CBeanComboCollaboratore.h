#pragma once
// The collaborators of a company, or of one of its sites, by surname and name.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboCollaboratore : public CBeanComboLongData {
public:
    explicit CBeanComboCollaboratore(CDatabase* database = nullptr);
    ~CBeanComboCollaboratore() override;

    // The company whose collaborators are listed from the next Carica.
    void SetSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }
    // A site above 0 lists the collaborators of that site instead of the company's.
    void SetSedeSocieta(long idSedeSocieta) { m_lIdSedeSocieta = idSedeSocieta; }

protected:
    void CaricaElementi() override;

private:
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
};
