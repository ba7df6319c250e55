// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "platform/CRecordset.h"

// Declares a recordset whose row is identified by document and line number, with article, category
// and quantity all carried as text, the category included.
class CRigaCompletaSet : public CRecordset {
    DECLARE_DYNAMIC(CRigaCompletaSet)
public:
    explicit CRigaCompletaSet(CDatabase* pDatabase = nullptr);

    long m_ID_DOCUMENTO;
    long m_NRIGA;
    QString m_ID_ARTICOLO;
    QString m_CATEGORIA;
    QString m_QUANTITA;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
