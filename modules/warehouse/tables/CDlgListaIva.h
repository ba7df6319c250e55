#pragma once
// The list of the VAT codes (IVA): managed, or one chosen (operation 6 unless set).
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaIva : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaIva)
public:
    explicit CDlgListaIva(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The chosen row after OK in select mode.
    const QString& GetId() const { return m_strChosenCodice; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }
    // The chosen rate as the list shows it (invariant text, at the VAT precision).
    const QString& GetAliquota() const { return m_strChosenAliquota; }
    const QString& GetNote() const { return m_strChosenNote; }

    void OnEventSelect() override;

private:
    QString m_strChosenAliquota;
    QString m_strChosenNote;

protected:
    CDlgTabella* NewForm() override;
};
