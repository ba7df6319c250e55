#pragma once
// The movements of one lot (view STORIA_LOTTO), opened from the lots list.
#include "warehouse/articles/CDlgStoriaMovimenti.h"

class CDlgStoriaLotto : public CDlgStoriaMovimenti {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStoriaLotto)
public:
    enum { IDD = 8045 };
    explicit CDlgStoriaLotto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgStoriaLotto() override;
};
