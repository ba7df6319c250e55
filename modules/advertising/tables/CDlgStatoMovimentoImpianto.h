#pragma once
// The form of the states of the site movements (STATO_MOVIMENTO_IMPIANTO).
#include "advertising/tables/CDlgTabellaImpianto.h"

class CDlgStatoMovimentoImpianto : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoMovimentoImpianto)
public:
    explicit CDlgStatoMovimentoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
