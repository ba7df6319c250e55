#pragma once
// The totals bar under the instalment search.
#include "warehouse/payments/schedules/CChildTotaleImporto.h"

class CChildTotaleScadenze : public CChildTotaleImporto {
public:
    enum { IDD = 7975 };
    CChildTotaleScadenze(QWidget* parent, CDatabase* database) : CChildTotaleImporto(IDD, parent, database) {}
};
