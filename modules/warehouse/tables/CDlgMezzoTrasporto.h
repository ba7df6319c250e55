#pragma once
// The form of the means of transport (MEZZO_TRASPORTO).
#include "framework/reftables/CDlgTabella.h"

class CDlgMezzoTrasporto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgMezzoTrasporto)
public:
    explicit CDlgMezzoTrasporto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
