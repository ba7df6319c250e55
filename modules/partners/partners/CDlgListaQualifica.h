#pragma once
// The list of the qualifications (QUALIFICA): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaQualifica : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaQualifica)
public:
    explicit CDlgListaQualifica(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its code as text and its description.
    const QString& GetId() const { return m_strChosenCodice; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
