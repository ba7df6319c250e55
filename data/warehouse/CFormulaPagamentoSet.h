#pragma once
// Payment terms: description, collection charge (one amount for the whole terms or an amount
// per instalment), notes and external code. Written by hand beside the generated classes: it
// also works out the collection charge a document using the terms bears.
#include "platform/CRecordset.h"

class Decimal;

class CFormulaPagamentoSet : public CRecordset {
    DECLARE_DYNAMIC(CFormulaPagamentoSet)
public:
    explicit CFormulaPagamentoSet(CDatabase* pDatabase = nullptr);

    long m_ID;
    QString m_DESCRIZIONE;
    QString m_SPESE_INCASSO;
    long m_F_SPESE_INCASSO_TOTALE;
    QString m_NOTE;
    long m_F_RIPORTA_IN_NOTE_DOCUMENTO;
    QString m_CODEST;

    // The collection charge of the current row: SPESE_INCASSO (invariant text, empty = 0) as
    // it stands for a charge on the whole terms, else times the number of the terms'
    // instalments (0 without instalments). Database errors pass to the caller.
    Decimal GetSpeseIncasso() const;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
