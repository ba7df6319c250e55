#pragma once
// The form of the site categories (CATEGORIA_IMPIANTO).
#include "advertising/tables/CDlgTabellaImpianto.h"

class CDlgCategoriaImpianto : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCategoriaImpianto)
public:
    explicit CDlgCategoriaImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
