#pragma once
// The record form of the offices (UFFICIO).
#include "partners/partners/CDlgCodice.h"

class CDlgUfficio : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgUfficio)
public:
    explicit CDlgUfficio(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
