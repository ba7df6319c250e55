#pragma once
// The list of the causals of the site movements, managed through their form (operation 5) or
// one chosen (operation 6, the default). A new causal is shown first; modify, show and delete
// without a selected row do nothing.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaCausaleMovimentoImpianto : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleMovimentoImpianto)
public:
    explicit CDlgListaCausaleMovimentoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen causal after OK, -1 until then.
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
