#pragma once
// The record form of the cost centres (CENTRO_DI_COSTO).
#include "partners/partners/CDlgCodice.h"

class CDlgCentroDiCosto : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCentroDiCosto)
public:
    explicit CDlgCentroDiCosto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
