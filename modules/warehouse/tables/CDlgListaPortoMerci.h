#pragma once
// The list of the freight terms (PORTO): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaPortoMerci : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPortoMerci)
public:
    explicit CDlgListaPortoMerci(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
