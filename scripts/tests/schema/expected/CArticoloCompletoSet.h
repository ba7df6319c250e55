// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "sample/CArticoloSet.h"

class CArticoloCompletoSet : public CArticoloSet {
    DECLARE_DYNAMIC(CArticoloCompletoSet)
public:
    explicit CArticoloCompletoSet(CDatabase* pDatabase = nullptr);

    QString m_CATEGORIA;
    QString m_GIACENZA;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
