#pragma once
// The list of the fabrics (TESSUTO): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaTessuti : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTessuti)
public:
    explicit CDlgListaTessuti(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    const QString& GetId() const { return m_strChosenCodice; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
