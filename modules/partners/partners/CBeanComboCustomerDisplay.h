#pragma once
// The customer-display models; the key is the model's index in Modelli().
#include "framework/CBeanCombo.h"
#include <QStringList>

class CBeanComboCustomerDisplay : public CBeanComboLongData {
public:
    explicit CBeanComboCustomerDisplay(CDatabase* database = nullptr);

    // The models, by index.
    static const QStringList& Modelli();

protected:
    void CaricaElementi() override;
};
