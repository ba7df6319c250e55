// Made from 20-later.tables: edit the description, not this file.
#pragma once
#include "platform/CRecordset.h"

class CMagazzinoSet : public CRecordset {
    DECLARE_DYNAMIC(CMagazzinoSet)
public:
    explicit CMagazzinoSet(CDatabase* pDatabase = nullptr);

    long m_ID;
    QString m_DESCRIZIONE;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
