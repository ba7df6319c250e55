#pragma once
// The totals bar under the cash-journal search.
#include "warehouse/payments/schedules/CChildTotaleImporto.h"

class CChildTotaleGiornaleCassa : public CChildTotaleImporto {
public:
    enum { IDD = 7978 };
    CChildTotaleGiornaleCassa(QWidget* parent, CDatabase* database) : CChildTotaleImporto(IDD, parent, database) {}
};
