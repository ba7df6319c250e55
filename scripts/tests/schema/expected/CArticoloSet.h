// Made from 10-sample.tables: edit the description, not this file.
#pragma once
#include "dblib/CDorvoRecordset.h"
#include "platform/COleDateTime.h"

// Declares a recordset of seven column members filled through DoFieldExchange. Price and quantity
// are held as text, so arithmetic needs a conversion first, while the date has its own type.
class CArticoloSet : public CDorvoRecordset {
    DECLARE_DYNAMIC(CArticoloSet)
public:
    explicit CArticoloSet(CDatabase* pDatabase = nullptr);

    QString m_ID;
    long m_ID_CATEGORIA;
    QString m_PREZZO;
    QString m_QUANTITA;
    long m_LIVELLO;
    COleDateTime m_DATA;
    long m_ID_MAGAZZINO;

    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
