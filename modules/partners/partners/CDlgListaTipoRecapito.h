#pragma once
// The list of the contact-channel types (TIPO_RECAPITO), with their icon and the switches of the
// communication commands: managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaTipoRecapito : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoRecapito)
public:
    explicit CDlgListaTipoRecapito(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row's name after OK in select mode.
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
