#pragma once
// The fiscal-printer models, by description; the key is the model's key.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboStampanteFiscale : public CBeanComboStringData {
public:
    explicit CBeanComboStampanteFiscale(CDatabase* database = nullptr);
    ~CBeanComboStampanteFiscale() override;

protected:
    // A database error shows its text in an exclamation box.
    void CaricaElementi() override;
};
