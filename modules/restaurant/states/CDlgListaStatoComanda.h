#pragma once
// The list of the order-ticket states: managed (operation 5) or one chosen (operation 6). The
// open and the closed ticket states cannot be deleted.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaStatoComanda : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoComanda)
public:
    explicit CDlgListaStatoComanda(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lChosenId; }
    void OnEventDelete() override;

protected:
    CDlgTabella* NewForm() override;
};
