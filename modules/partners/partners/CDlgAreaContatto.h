#pragma once
// The record form of the internal areas of contacts (AREA_CONTATTO).
#include "partners/partners/CDlgCodice.h"

class CDlgAreaContatto : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgAreaContatto)
public:
    explicit CDlgAreaContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
