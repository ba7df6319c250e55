#pragma once
// The fiscal-printer models (table STAMPANTE_FISCALE) by description; the key is the model id.
#include "framework/CBeanCombo.h"

class CBeanComboStampanteFiscale : public CBeanComboStringData {
public:
    explicit CBeanComboStampanteFiscale(CDatabase* database = nullptr);

protected:
    void CaricaElementi() override;
};
