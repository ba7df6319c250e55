#pragma once
// The list of the credit-card types (CARTA_CREDITO): managed through the card form, or one
// chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaCartaCredito : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCartaCredito)
public:
    explicit CDlgListaCartaCredito(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen card after OK in select mode (-1 none).
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
