#pragma once
// The list of the fuel voucher types (BUONO_CARBURANTE): managed through its form, or one chosen
// (operation 6 unless set) by its ID.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaBuonoCarburante : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaBuonoCarburante)
public:
    explicit CDlgListaBuonoCarburante(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode (-1 none).
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
