#pragma once
// The totals bar under the payment search.
#include "warehouse/payments/schedules/CChildTotaleImporto.h"

class CChildTotaleEffetti : public CChildTotaleImporto {
public:
    enum { IDD = 7977 };
    CChildTotaleEffetti(QWidget* parent, CDatabase* database) : CChildTotaleImporto(IDD, parent, database) {}
};
