#pragma once
// The list of the packagings (IMBALLO): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaImballi : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaImballi)
public:
    explicit CDlgListaImballi(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    QString GetId() const { return m_strChosenCodice; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
