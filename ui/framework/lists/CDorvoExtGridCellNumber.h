#pragma once
// The number cell of the framework's grids: amounts and quantities without thousands
// grouping ("1234567,5").
#include "controls/CExtGridCellNumber.h"
#include "platform/CObject.h"

class CDorvoExtGridCellNumber : public CExtGridCellNumber, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoExtGridCellNumber)
public:
    explicit CDorvoExtGridCellNumber(QObject* parent = nullptr);
    ~CDorvoExtGridCellNumber() override;

    // No separator.
    void OnQueryThousandSeparator(QString& separator) const override;
};
