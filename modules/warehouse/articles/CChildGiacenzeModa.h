#pragma once
// The card's fashion stock page: the stock per deposit, size and colour.
#include "warehouse/articles/CChildGiacenze.h"

class CChildGiacenzeModa : public CChildGiacenze {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildGiacenzeModa)
public:
    CChildGiacenzeModa(QWidget* parent, CDatabase* database);
    ~CChildGiacenzeModa() override;

    void OnStoriaArticolo() override;
};
