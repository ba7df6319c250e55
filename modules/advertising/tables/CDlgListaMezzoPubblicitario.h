/*
 * Ties the common site list to the media table and has NewForm supply the medium form for its
 * rows.
 */
#pragma once
// The list of the advertising media (MEZZO_PUBBLICITARIO).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaMezzoPubblicitario : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaMezzoPubblicitario)
public:
    explicit CDlgListaMezzoPubblicitario(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    CDlgTabella* NewForm() override;
};
