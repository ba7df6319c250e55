#pragma once
// The form of the site circuits (CIRCUITO_IMPIANTO).
#include "advertising/tables/CDlgTabellaImpianto.h"

class CDlgCircuitoImpianto : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCircuitoImpianto)
public:
    explicit CDlgCircuitoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
