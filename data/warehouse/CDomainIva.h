#pragma once
// A VAT code of table IVA: code, description, rate in percent (rounded to
// "precisione/iva", read at construction), the rate's code on the cash register (-1 none)
// and notes.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CIvaSet;

class CDomainIva : public CDomainClass {
public:
    explicit CDomainIva(CDatabase* database = nullptr);
    // Copies every field; the rate is rounded to the copied precision.
    CDomainIva(const CDomainIva& other);
    CDomainIva& operator=(const CDomainIva& other) = default;
    ~CDomainIva() override;

    // Reads the row of CODICE: false for an empty code or a code without a row. Database
    // errors pass to the caller.
    bool DB_Load() override;

    void FromRecordset(const CIvaSet& rs);
    // Writes the five columns; a cash-register code below 0 is written NULL.
    void ToRecordset(CIvaSet& rs) const;

    // "22 - Ordinaria (22,00%)": the rate in the user's notation with the decimals it holds.
    QString GetDescrizioneCompleta() const;

    int GetPrecisioneIva() const { return m_nPrecisioneIva; }
    const QString& Get_CODICE() const { return m_CODICE; }
    void Set_CODICE(const QString& value) { m_CODICE = value; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& value) { m_DESCRIZIONE = value; }
    const Decimal& Get_ALIQUOTA() const { return m_ALIQUOTA; }
    void Set_ALIQUOTA(const Decimal& value);
    void Set_ALIQUOTA(const QString& text);
    long Get_CODICE_CASSA() const { return m_CODICE_CASSA; }
    void Set_CODICE_CASSA(long value) { m_CODICE_CASSA = value; }
    const QString& Get_NOTE() const { return m_NOTE; }
    void Set_NOTE(const QString& value) { m_NOTE = value; }

protected:
    // Adds, rewrites or deletes the row of CODICE. False, with a message, for a negative
    // rate, for a row to edit or delete that does not exist, and on a database error.
    bool DB_Update(EDB_Operation operation) override;

private:
    int m_nPrecisioneIva = 0;
    QString m_CODICE;
    QString m_DESCRIZIONE;
    Decimal m_ALIQUOTA = Decimal(0);
    long m_CODICE_CASSA = -1;
    QString m_NOTE;
};
