#pragma once
// The record form of the branch types (TIPO_SEDE).
#include "partners/partners/CDlgCodice.h"

class CDlgTipoSede : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoSede)
public:
    explicit CDlgTipoSede(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
