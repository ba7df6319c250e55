#pragma once
// The list of the functions of persons (Funzione): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaFunzione : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaFunzione)
public:
    explicit CDlgListaFunzione(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetId() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
