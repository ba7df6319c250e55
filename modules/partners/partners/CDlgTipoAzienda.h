#pragma once
// The record form of the partner types (TIPO_AZIENDA).
#include "partners/partners/CDlgCodice.h"

class CDlgTipoAzienda : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoAzienda)
public:
    explicit CDlgTipoAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
