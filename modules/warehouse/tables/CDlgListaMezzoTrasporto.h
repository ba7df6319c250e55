#pragma once
// The list of the means of transport (MEZZO_TRASPORTO): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaMezzoTrasporto : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaMezzoTrasporto)
public:
    explicit CDlgListaMezzoTrasporto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    long GetId() const { return m_lChosenId; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }

protected:
    CDlgTabella* NewForm() override;
};
