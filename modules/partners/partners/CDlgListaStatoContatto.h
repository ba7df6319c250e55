#pragma once
// The list of the states of a next contact (STATO_CONTATTO): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaStatoContatto : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoContatto)
public:
    explicit CDlgListaStatoContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetID() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
