#pragma once
// A discount band (table SCONTO): four cascaded discounts and an agent's commission, in
// percent, rounded to "precisione/sconti". Customers, article discount categories and pairs
// of partner and category carry one; a priced line takes its discounts and its code. The
// number of discounts shown and whether commissions are managed come from the settings at
// construction and shape the band's description.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CScontoSet;
class CCategoriaScontoCompletoSet;
class CAziendaScontoCompletoSet;
class CSoggettoCategoriaScontoCompSet;

class CDomainFasciaSconto : public CDomainClass {
public:
    explicit CDomainFasciaSconto(CDatabase* database = nullptr);
    CDomainFasciaSconto(const CDomainFasciaSconto& other);
    CDomainFasciaSconto& operator=(const CDomainFasciaSconto& other) = default;
    ~CDomainFasciaSconto() override;

    // Empties the description and the percentages, then reads the band whose ID is set.
    // False for an empty ID, a code without a row (which keeps its ID) and a database error
    // (shown).
    bool DB_Load() override;

    // The band's columns of the current row, percentages rounded.
    void FromRecordset(CScontoSet& rs);
    void FromRecordset(CCategoriaScontoCompletoSet& rs);
    void FromRecordset(CAziendaScontoCompletoSet& rs);
    void FromRecordset(CSoggettoCategoriaScontoCompSet& rs);

    // "ID | DESCRIZIONE | SC. 10,00% 5,00%  | PR. 3,00%" (the parts shown as configured);
    // the no-band text for an empty ID.
    QString GetDescrizioneFasciaSconto() const;
    static QString GetDescrizioneFasciaScontoNessuna();

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, F_PREDEFINITO)
    const Decimal& Get_SCONTO_1() const { return m_SCONTO_1; }
    const Decimal& Get_SCONTO_2() const { return m_SCONTO_2; }
    const Decimal& Get_SCONTO_3() const { return m_SCONTO_3; }
    const Decimal& Get_SCONTO_4() const { return m_SCONTO_4; }
    const Decimal& Get_PROVVIGIONE() const { return m_PROVVIGIONE; }
    void Set_SCONTO_1(const Decimal& value);
    void Set_SCONTO_2(const Decimal& value);
    void Set_SCONTO_3(const Decimal& value);
    void Set_SCONTO_4(const Decimal& value);
    void Set_PROVVIGIONE(const Decimal& value);
    int Get_PRECISIONE_SCONTI() const { return m_nPrecisioneSconti; }
    void Set_PRECISIONE_SCONTI(int value) { m_nPrecisioneSconti = value; }
    int Get_NUMERO_SCONTI() const { return m_nNumeroSconti; }
    void Set_NUMERO_SCONTI(int value) { m_nNumeroSconti = value; }
    int Get_GESTIONE_PROVVIGIONI() const { return m_nGestioneProvvigioni; }
    void Set_GESTIONE_PROVVIGIONI(int value) { m_nGestioneProvvigioni = value; }

protected:
    // The five percentages from invariant texts, rounded.
    void SetPercentuali(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                        const QString& provvigione);
    Decimal Arrotonda(const Decimal& value) const;

private:
    QString m_ID;
    QString m_DESCRIZIONE;
    Decimal m_SCONTO_1 = Decimal(0);
    Decimal m_SCONTO_2 = Decimal(0);
    Decimal m_SCONTO_3 = Decimal(0);
    Decimal m_SCONTO_4 = Decimal(0);
    Decimal m_PROVVIGIONE = Decimal(0);
    long m_F_PREDEFINITO = 0;
    int m_nPrecisioneSconti = 0;
    int m_nNumeroSconti = 0;
    int m_nGestioneProvvigioni = 0;
};
