#pragma once
// The form of the advertising media (MEZZO_PUBBLICITARIO).
#include "advertising/tables/CDlgTabellaImpianto.h"

class CDlgMezzoPubblicitario : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgMezzoPubblicitario)
public:
    explicit CDlgMezzoPubblicitario(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
