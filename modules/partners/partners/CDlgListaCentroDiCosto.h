#pragma once
// The list of the cost centres (CENTRO_DI_COSTO): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaCentroDiCosto : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCentroDiCosto)
public:
    explicit CDlgListaCentroDiCosto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row's name after OK in select mode.
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
