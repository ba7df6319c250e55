#pragma once
// The form of the freight terms (PORTO).
#include "framework/reftables/CDlgTabella.h"

class CDlgPortoMerci : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPortoMerci)
public:
    explicit CDlgPortoMerci(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
