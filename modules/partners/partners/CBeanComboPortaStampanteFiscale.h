#pragma once
// The ports of a fiscal printer: the serial ports COM1 to COM12 (their numbers) and "FILE" (0).
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboPortaStampanteFiscale : public CBeanComboLongData {
public:
    explicit CBeanComboPortaStampanteFiscale(CDatabase* database = nullptr);
    ~CBeanComboPortaStampanteFiscale() override;

protected:
    void CaricaElementi() override;
};
