#pragma once
// The record form of the qualifications (QUALIFICA).
#include "partners/partners/CDlgCodice.h"

class CDlgQualifica : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgQualifica)
public:
    explicit CDlgQualifica(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
