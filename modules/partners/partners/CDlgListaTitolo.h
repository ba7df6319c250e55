#pragma once
// The list of the titles of persons (TITOLO): managed, or one chosen (operation 6 unless set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaTitolo : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTitolo)
public:
    explicit CDlgListaTitolo(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetId() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
