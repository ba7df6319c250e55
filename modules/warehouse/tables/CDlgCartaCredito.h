#pragma once
// The form of the credit cards (CARTA_CREDITO).
#include "framework/reftables/CDlgTabella.h"

class CDlgCartaCredito : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCartaCredito)
public:
    explicit CDlgCartaCredito(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
