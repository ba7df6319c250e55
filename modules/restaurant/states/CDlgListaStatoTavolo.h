#pragma once
// The list of the table states: managed (operation 5) or one chosen (operation 6). The states
// the tickets and the room plan give tables cannot be deleted.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaStatoTavolo : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoTavolo)
public:
    explicit CDlgListaStatoTavolo(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lChosenId; }
    void OnEventDelete() override;

protected:
    CDlgTabella* NewForm() override;
};
