#pragma once
// The form of the carriers (VETTORE).
#include "framework/reftables/CDlgTabella.h"

class CDlgVettore : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgVettore)
public:
    explicit CDlgVettore(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
