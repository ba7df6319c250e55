#pragma once
// The own companies, by name. A new combo holds the logged-in user's company, so that it
// shows that company until the window gives it another.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboSocieta : public CBeanComboLongData {
public:
    explicit CBeanComboSocieta(CDatabase* database = nullptr);
    ~CBeanComboSocieta() override;

protected:
    void CaricaElementi() override;
};
