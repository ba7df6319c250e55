#pragma once
// The form of the appearances of goods (ASPETTO_BENI).
#include "framework/reftables/CDlgTabella.h"

class CDlgAspettoBeni : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgAspettoBeni)
public:
    explicit CDlgAspettoBeni(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
