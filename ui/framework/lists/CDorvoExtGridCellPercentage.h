#pragma once
// The percentage cell of the framework's grids: the stored number is the percentage itself
// (25 for 25 %) and shows unchanged ("25", "0,25", "22,50").
#include "controls/CExtGridCellPercentage.h"
#include "platform/CObject.h"

class CDorvoExtGridCellPercentage : public CExtGridCellPercentage, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoExtGridCellPercentage)
public:
    explicit CDorvoExtGridCellPercentage(QObject* parent = nullptr);
    ~CDorvoExtGridCellPercentage() override;

    // Leaves the value as it is; false for no value.
    bool OnTextGetPrepareVariant(QVariant* value) const override;
};
