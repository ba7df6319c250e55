#pragma once
// The list of the legal forms (FORMA_GIURIDICA): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaFormaGiuridica : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaFormaGiuridica)
public:
    explicit CDlgListaFormaGiuridica(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row's name after OK in select mode.
    const QString& GetNome() const { return m_strChosenNome; }
    // Its code (the key text), empty when none was chosen.
    const QString& GetCodice() const { return m_strChosenCodice; }

protected:
    CDlgCodice* NewForm() override;
};
