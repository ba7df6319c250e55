#pragma once
// The summary of another document that a document or a payment schedule is linked to:
// number, series, dates, causal, document type, total, VAT and extra discount, read from
// RICERCA_DOCUMENTO (DB_Load) or from the link views. The amounts are kept rounded: the
// totals to "precisione/totali", the discount to "precisione/sconti".
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainDocumentoBase.h"

class CDocumentiReferenziatiSet;
class CDocumentiVuotiReferenziatiSet;
class CRicercaDocumentoSet;

class CDomainDocumentoAssociato : public CDomainDocumentoBase {
public:
    explicit CDomainDocumentoAssociato(CDatabase* database = nullptr);
    CDomainDocumentoAssociato(const CDomainDocumentoAssociato& other);
    // Every field, precisions and database included; the amounts rounded to them again.
    CDomainDocumentoAssociato& operator=(const CDomainDocumentoAssociato& other);
    ~CDomainDocumentoAssociato() override;

    // The row of ID in RICERCA_DOCUMENTO; false when there is none (a database error is
    // shown and answers false).
    bool DB_Load() override;
    void FromRecordset(const CDocumentiReferenziatiSet& rs);
    void FromRecordset(const CDocumentiVuotiReferenziatiSet& rs);
    void FromRecordset(const CRicercaDocumentoSet& rs);

    int Get_PRECISIONE_TOTALI() const { return m_PRECISIONE_TOTALI; }
    int Get_PRECISIONE_SCONTI() const { return m_PRECISIONE_SCONTI; }
    long Get_CAUSALE_ID() const { return m_CAUSALE_ID; }
    void Set_CAUSALE_ID(long value) { m_CAUSALE_ID = value; }
    const QString& Get_CAUSALE_DESCRIZIONE() const { return m_CAUSALE_DESCRIZIONE; }
    void Set_CAUSALE_DESCRIZIONE(const QString& value) { m_CAUSALE_DESCRIZIONE = value; }
    const QString& Get_TIPO_DOCUMENTO() const { return m_TIPO_DOCUMENTO; }
    void Set_TIPO_DOCUMENTO(const QString& value) { m_TIPO_DOCUMENTO = value; }
    const Decimal& Get_TOTALE() const { return m_TOTALE; }
    void Set_TOTALE(const Decimal& value);
    void Set_TOTALE(const QString& text);
    const Decimal& Get_TOTALE_IVA() const { return m_TOTALE_IVA; }
    void Set_TOTALE_IVA(const Decimal& value);
    void Set_TOTALE_IVA(const QString& text);
    const Decimal& Get_SCONTO_EXTRA() const { return m_SCONTO_EXTRA; }
    void Set_SCONTO_EXTRA(const Decimal& value);
    void Set_SCONTO_EXTRA(const QString& text);

private:
    int m_PRECISIONE_TOTALI = 0;
    int m_PRECISIONE_SCONTI = 0;
    long m_CAUSALE_ID = -1;
    QString m_CAUSALE_DESCRIZIONE;
    QString m_TIPO_DOCUMENTO;
    Decimal m_TOTALE = Decimal(0);
    Decimal m_TOTALE_IVA = Decimal(0);
    Decimal m_SCONTO_EXTRA = Decimal(0);
};
