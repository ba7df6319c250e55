// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "platform/CRecordset.h"

class CStatoRigaSet : public CRecordset {
    DECLARE_DYNAMIC(CStatoRigaSet)
public:
    explicit CStatoRigaSet(CDatabase* pDatabase = nullptr);

    QString m_Descrizione;
    long m_Id;
    long m_Value;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
