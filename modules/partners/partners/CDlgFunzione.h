#pragma once
// The record form of the functions of persons (Funzione).
#include "partners/partners/CDlgCodice.h"

class CDlgFunzione : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgFunzione)
public:
    explicit CDlgFunzione(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
