#pragma once
// The list of the order states (STATO_ORDINE), each with its icon: managed, or one chosen (operation 6 unless
// set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaStatoOrdine : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoOrdine)
public:
    explicit CDlgListaStatoOrdine(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
