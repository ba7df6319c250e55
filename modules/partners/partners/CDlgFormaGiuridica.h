#pragma once
// The record form of the legal forms (FORMA_GIURIDICA).
#include "partners/partners/CDlgCodice.h"

class CDlgFormaGiuridica : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgFormaGiuridica)
public:
    explicit CDlgFormaGiuridica(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
