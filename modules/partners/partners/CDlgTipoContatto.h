#pragma once
// The record form of the contact types (TIPO_CONTATTO), with their icon.
#include "partners/partners/CDlgCodice.h"

class CDlgTipoContatto : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoContatto)
public:
    explicit CDlgTipoContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
