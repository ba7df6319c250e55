// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "platform/CRecordset.h"

class CCategoriaSet : public CRecordset {
    DECLARE_DYNCREATE(CCategoriaSet)
public:
    explicit CCategoriaSet(CDatabase* pDatabase = nullptr);

    long m_ID;
    QString m_DESCRIZIONE;
    long m_ORDER;
    QString m_SIMBOLO;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
