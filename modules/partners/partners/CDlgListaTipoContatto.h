#pragma once
// The list of the contact types (TIPO_CONTATTO), with their icon: managed, or one chosen (operation 6 unless
// set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaTipoContatto : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoContatto)
public:
    explicit CDlgListaTipoContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetID() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
