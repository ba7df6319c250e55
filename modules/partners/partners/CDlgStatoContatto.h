#pragma once
// The record form of the states of a next contact (STATO_CONTATTO).
#include "partners/partners/CDlgCodice.h"

class CDlgStatoContatto : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoContatto)
public:
    explicit CDlgStatoContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
