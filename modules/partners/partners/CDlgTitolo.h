#pragma once
// The record form of the titles of persons (TITOLO).
#include "partners/partners/CDlgCodice.h"

class CDlgTitolo : public CDlgCodice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTitolo)
public:
    explicit CDlgTitolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
