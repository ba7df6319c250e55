/*
 * Ties the common site list to the categories table and has NewForm supply the category form for
 * its rows.
 */
#pragma once
// The list of the site categories (CATEGORIA_IMPIANTO).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaCategoriaImpianto : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCategoriaImpianto)
public:
    explicit CDlgListaCategoriaImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    CDlgTabella* NewForm() override;
};
