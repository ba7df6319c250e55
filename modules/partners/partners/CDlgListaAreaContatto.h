#pragma once
// The list of the internal areas of contacts (AREA_CONTATTO): managed, or one chosen (operation 6 unless
// set).
#include "partners/partners/CDlgListaCodici.h"

class CDlgListaAreaContatto : public CDlgListaCodici {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaAreaContatto)
public:
    explicit CDlgListaAreaContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode: its key (-1 none) and its name.
    long GetID() const { return m_lChosenId; }
    const QString& GetNome() const { return m_strChosenNome; }

protected:
    CDlgCodice* NewForm() override;
};
