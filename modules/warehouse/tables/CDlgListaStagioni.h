#pragma once
// The list of the seasons (STAGIONE): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaStagioni : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStagioni)
public:
    explicit CDlgListaStagioni(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    const QString& GetId() const { return m_strChosenCodice; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
