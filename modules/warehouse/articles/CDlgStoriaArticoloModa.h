#pragma once
// The movements of a fashion article with size and colour (view STORIA_ARTICOLO_MODA).
#include "warehouse/articles/CDlgStoriaArticolo.h"

class CDlgStoriaArticoloModa : public CDlgStoriaArticolo {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStoriaArticoloModa)
public:
    explicit CDlgStoriaArticoloModa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgStoriaArticoloModa() override;
};
