#pragma once
// The list of the partner types (TIPO_AZIENDA): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaTipoAzienda : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoAzienda)
public:
    explicit CDlgListaTipoAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetId() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
