#pragma once
// The distribution zones (ZONA, SiteTables::Zona) by description: managed (operation 5), one
// chosen (6, the default: GetId and GetDescrizione after OK) or several chosen (7: one map a
// chosen row, in list order, with "id" and "descrizione", read through GetMultiSelect).
#include "advertising/tables/CDlgListaTabellaImpianto.h"

class CDlgListaZone : public CDlgListaTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaZone)
public:
    enum { IDD = 22310 };

    explicit CDlgListaZone(QWidget* parent = nullptr, CDatabase* database = nullptr);

    void OnEventDelete() override;
    void OnEventMultiSelect() override;

protected:
    CDlgTabella* NewForm() override;
};
