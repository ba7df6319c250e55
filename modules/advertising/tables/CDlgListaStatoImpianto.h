/*
 * Ties the common site list to the states table and has NewForm supply the state form.
 */
#pragma once
// The list of the site states (STATO_IMPIANTO).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaStatoImpianto : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoImpianto)
public:
    explicit CDlgListaStatoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    CDlgTabella* NewForm() override;
};
