#pragma once
// The list of the units of measure (UNITA_MISURA): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaUnitaMisura : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaUnitaMisura)
public:
    explicit CDlgListaUnitaMisura(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    QString GetId() const { return m_strChosenCodice; }

protected:
    CDlgTabella* NewForm() override;
};
