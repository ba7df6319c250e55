// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "platform/CRecordset.h"

// Declares a recordset for one document line: its own key, document, line number and state as
// numbers, article and quantity as text.
class CRigaSet : public CRecordset {
    DECLARE_DYNAMIC(CRigaSet)
public:
    explicit CRigaSet(CDatabase* pDatabase = nullptr);

    long m_ID;
    long m_ID_DOCUMENTO;
    long m_NRIGA;
    QString m_ID_ARTICOLO;
    QString m_QUANTITA;
    long m_ID_STATO;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
