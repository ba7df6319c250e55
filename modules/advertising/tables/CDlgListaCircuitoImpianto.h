/*
 * Ties the common site list to the circuits table and has NewForm supply the circuit form for its
 * rows.
 */
#pragma once
// The list of the site circuits (CIRCUITO_IMPIANTO).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaCircuitoImpianto : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCircuitoImpianto)
public:
    explicit CDlgListaCircuitoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    CDlgTabella* NewForm() override;
};
