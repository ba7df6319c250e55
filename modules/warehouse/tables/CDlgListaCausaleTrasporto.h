#pragma once
// The list of the transport causals (CAUSALE_TRASPORTO): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaCausaleTrasporto : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleTrasporto)
public:
    explicit CDlgListaCausaleTrasporto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
