#pragma once
// The list of the fuel-movement causals (CAUSALE_MOVIMENTO_CARBURANTE): managed through its form, or one
// chosen (operation 6 unless set) by its ID.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaCausaleMovimentoCarburante : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleMovimentoCarburante)
public:
    explicit CDlgListaCausaleMovimentoCarburante(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode (-1 none).
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
