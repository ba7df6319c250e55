#pragma once
// The list of the appearances of goods (ASPETTO_BENI): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaAspettoBeni : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaAspettoBeni)
public:
    explicit CDlgListaAspettoBeni(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
