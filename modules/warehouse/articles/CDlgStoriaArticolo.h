#pragma once
// The movements of an article (view STORIA_ARTICOLO), opened from the card's stock page and
// from the document line editors.
#include "warehouse/articles/CDlgStoriaMovimenti.h"

class CDlgStoriaArticolo : public CDlgStoriaMovimenti {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStoriaArticolo)
public:
    enum { IDD = 8159 };
    explicit CDlgStoriaArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgStoriaArticolo() override;

protected:
    CDlgStoriaArticolo(EVariante variante, QWidget* parent, CDatabase* database);
};
