#pragma once
// The list of the carriers (VETTORE): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaVettore : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaVettore)
public:
    explicit CDlgListaVettore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }

protected:
    CDlgTabella* NewForm() override;
};
