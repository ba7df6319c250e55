#pragma once
// The form of a category and its department.
#include "warehouse/classification/CDlgClassificazione.h"

class CDlgCategoria : public CDlgClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCategoria)
public:
    enum { IDD = 8055 };
    explicit CDlgCategoria(QWidget* parent = nullptr, CDatabase* database = nullptr);

};
