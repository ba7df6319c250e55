#pragma once
// The form of a family: its category and the free-goods valuation (0 to 100).
#include "warehouse/classification/CDlgClassificazione.h"

class CDlgFamiglia : public CDlgClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgFamiglia)
public:
    enum { IDD = 8090 };
    explicit CDlgFamiglia(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
