#pragma once
// One row of a document's VAT summary (table IVA_DOCUMENTO): for one VAT code its rate and
// notes, and the document's taxable amount and VAT at that rate, rounded to
// "precisione/totali" as the document states them (the rate to "precisione/iva"), read at
// construction.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CIvaDocumentoSet;

class CDomainIvaDocumento : public CDomainClass {
public:
    explicit CDomainIvaDocumento(CDatabase* database = nullptr);
    // Copy and assignment copy every field and precision, rounding the amounts.
    CDomainIvaDocumento(const CDomainIvaDocumento& other);
    CDomainIvaDocumento& operator=(const CDomainIvaDocumento& other);
    ~CDomainIvaDocumento() override;

    // The rate and notes of ID_IVA from table IVA; false when the code has no row or the
    // database fails (no message).
    bool DB_Load_IVA();
    // Writes the six columns into the row the caller opened.
    void ToRecordset(CIvaDocumentoSet& rs) const;

    long Get_ID_DOCUMENTO() const { return m_ID_DOCUMENTO; }
    void Set_ID_DOCUMENTO(long value) { m_ID_DOCUMENTO = value; }
    const QString& Get_ID_IVA() const { return m_ID_IVA; }
    void Set_ID_IVA(const QString& value) { m_ID_IVA = value; }
    const Decimal& Get_ALIQUOTA_IVA() const { return m_ALIQUOTA_IVA; }
    void Set_ALIQUOTA_IVA(const Decimal& value);
    const QString& Get_NOTE_IVA() const { return m_NOTE_IVA; }
    void Set_NOTE_IVA(const QString& value) { m_NOTE_IVA = value; }
    const Decimal& Get_TOTALE_IMPONIBILE() const { return m_TOTALE_IMPONIBILE; }
    void Set_TOTALE_IMPONIBILE(const Decimal& value);
    void Add_TOTALE_IMPONIBILE(const Decimal& value);
    const Decimal& Get_TOTALE_IVA() const { return m_TOTALE_IVA; }
    void Set_TOTALE_IVA(const Decimal& value);
    void Add_TOTALE_IVA(const Decimal& value);

private:
    long m_ID_DOCUMENTO = -1;
    QString m_ID_IVA;
    Decimal m_ALIQUOTA_IVA = Decimal(0);
    QString m_NOTE_IVA;
    Decimal m_TOTALE_IMPONIBILE = Decimal(0);
    Decimal m_TOTALE_IVA = Decimal(0);
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneTotali = 0;
    int m_nPrecisioneIva = 0;
};
