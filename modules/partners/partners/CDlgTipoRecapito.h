#pragma once
// The record form of the contact-channel types (TIPO_RECAPITO), with their icon and the switches of the
// communication commands.
#include "partners/partners/CDlgCodice.h"

class CDlgTipoRecapito : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoRecapito)
public:
    explicit CDlgTipoRecapito(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
