#pragma once
// A line of a fuel movement: a quantity of one fuel in one tank, optionally through one
// dispenser, for a company and site. The quantity is always rounded to "precisione/quantita",
// read once when the line is made (a copy takes the precision of its source).
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CCarburanteCompletoSet;
class CCisternaCompletaSet;
class CVoceMovimentoCarburanteLoadSet;
class CVoceMovimentoCarburanteOperSet;

class CDomainVoceMovimentoCarburante : public CDomainClass {
public:
    explicit CDomainVoceMovimentoCarburante(CDatabase* database = nullptr);
    CDomainVoceMovimentoCarburante(const CDomainVoceMovimentoCarburante& other);
    CDomainVoceMovimentoCarburante& operator=(const CDomainVoceMovimentoCarburante& other);
    ~CDomainVoceMovimentoCarburante() override;

    // Two lines of the same tank and fuel are the same line, whatever their dispenser or quantity.
    virtual bool operator==(const CDomainVoceMovimentoCarburante& other) const;
    // A new line equal to this one; the caller owns it.
    virtual CDomainVoceMovimentoCarburante* Clone() const;

    // A zero line for a tank, with the tank's fuel, company and site.
    void FromRecordset(const CCisternaCompletaSet& rs);
    // A zero line for a fuel, without tank or dispenser; company and site unchanged.
    void FromRecordset(const CCarburanteCompletoSet& rs);
    // A stored line (its own key and movement are not kept).
    void FromRecordset(const CVoceMovimentoCarburanteLoadSet& rs);
    // The line's own columns of a row to insert; descriptions are not written.
    void ToRecordset(CVoceMovimentoCarburanteOperSet& rs) const;

    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    long Get_ID_DEPOSITO() const { return m_ID_DEPOSITO; }
    void Set_ID_DEPOSITO(long id) { m_ID_DEPOSITO = id; }
    const QString& Get_ID_CARBURANTE() const { return m_ID_CARBURANTE; }
    void Set_ID_CARBURANTE(const QString& value) { m_ID_CARBURANTE = value; }
    const QString& Get_DESCRIZIONE_CARBURANTE() const { return m_DESCRIZIONE_CARBURANTE; }
    void Set_DESCRIZIONE_CARBURANTE(const QString& value) { m_DESCRIZIONE_CARBURANTE = value; }
    const QString& Get_ID_EROGATORE() const { return m_ID_EROGATORE; }
    void Set_ID_EROGATORE(const QString& value) { m_ID_EROGATORE = value; }
    const QString& Get_ID_CISTERNA() const { return m_ID_CISTERNA; }
    void Set_ID_CISTERNA(const QString& value) { m_ID_CISTERNA = value; }
    const QString& Get_DESCRIZIONE_CISTERNA() const { return m_DESCRIZIONE_CISTERNA; }
    void Set_DESCRIZIONE_CISTERNA(const QString& value) { m_DESCRIZIONE_CISTERNA = value; }
    const Decimal& Get_QUANTITA() const { return m_QUANTITA; }
    void Set_QUANTITA(const Decimal& value);
    // Invariant text ("." before the decimals); a text that is no number is 0.
    void Set_QUANTITA(const QString& value);

private:
    long m_ID_SOCIETA = -1;
    long m_ID_DEPOSITO = -1;
    QString m_ID_CARBURANTE;
    QString m_DESCRIZIONE_CARBURANTE;
    QString m_ID_EROGATORE;
    QString m_ID_CISTERNA;
    QString m_DESCRIZIONE_CISTERNA;
    Decimal m_QUANTITA;
    int m_nPrecisioneQuantita = 0;
};
