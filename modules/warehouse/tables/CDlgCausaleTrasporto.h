#pragma once
// The form of the transport causals (CAUSALE_TRASPORTO).
#include "framework/reftables/CDlgTabella.h"

class CDlgCausaleTrasporto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCausaleTrasporto)
public:
    explicit CDlgCausaleTrasporto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
