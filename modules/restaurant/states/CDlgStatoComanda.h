#pragma once
// The form of an order-ticket state (STATO_COMANDA): its upper-case description.
#include "framework/reftables/CDlgTabella.h"

class CDlgStatoComanda : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoComanda)
public:
    explicit CDlgStatoComanda(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return GetNumericId(); }
};
