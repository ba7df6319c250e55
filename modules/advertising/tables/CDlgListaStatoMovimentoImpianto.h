#pragma once
// The list of the states of the site movements (STATO_MOVIMENTO_IMPIANTO).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaStatoMovimentoImpianto : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoMovimentoImpianto)
public:
    explicit CDlgListaStatoMovimentoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    CDlgTabella* NewForm() override;
};
