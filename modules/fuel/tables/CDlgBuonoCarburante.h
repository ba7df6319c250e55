#pragma once
// The form of a fuel voucher type (BUONO_CARBURANTE): one description; a new one takes its
// key from the table's generator.
#include "framework/reftables/CDlgTabella.h"

class CDlgBuonoCarburante : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgBuonoCarburante)
public:
    explicit CDlgBuonoCarburante(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return GetNumericId(); }
};
