#pragma once
// The form of a group and its family.
#include "warehouse/classification/CDlgClassificazione.h"

class CDlgGruppo : public CDlgClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgGruppo)
public:
    enum { IDD = 8092 };
    explicit CDlgGruppo(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
