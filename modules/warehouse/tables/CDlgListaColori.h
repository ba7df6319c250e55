#pragma once
// The list of the colours (COLORE): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaColori : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaColori)
public:
    explicit CDlgListaColori(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    QString GetId() const { return m_strChosenCodice; }
    QString GetDescrizione() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
