#pragma once
// The list of the station-movement causals (CAUSALE_MOVIMENTO_DISTRIBUTORE): managed through its form, or one
// chosen (operation 6 unless set) by its ID.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaCausaleMovimentoDistributore : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleMovimentoDistributore)
public:
    explicit CDlgListaCausaleMovimentoDistributore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode (-1 none).
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
