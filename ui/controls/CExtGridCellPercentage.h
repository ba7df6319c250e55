#pragma once
// The grid's percentage cell: the stored value is a fraction (0.25) and shows as the
// percentage it stands for ("25,00"), a number cell otherwise.
#include "controls/CExtGridCellNumber.h"

class CExtGridCellPercentage : public CExtGridCellNumber {
    Q_OBJECT
public:
    explicit CExtGridCellPercentage(QObject* parent = nullptr);
    ~CExtGridCellPercentage() override;

    // The fraction times 100.
    bool OnTextGetPrepareVariant(QVariant* value) const override;
};
