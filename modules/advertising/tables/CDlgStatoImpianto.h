#pragma once
// The form of the site states (STATO_IMPIANTO).
#include "advertising/tables/CDlgTabellaImpianto.h"

class CDlgStatoImpianto : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoImpianto)
public:
    explicit CDlgStatoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
