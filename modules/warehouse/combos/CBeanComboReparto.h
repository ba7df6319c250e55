#pragma once
// The departments, by description (by company first when departments belong to companies),
// each followed by its company's name in brackets when it has one.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboReparto : public CBeanComboStringData {
public:
    explicit CBeanComboReparto(CDatabase* database = nullptr);
    ~CBeanComboReparto() override;

protected:
    void CaricaElementi() override;

private:
    bool m_bAssociaSocieta;
};
