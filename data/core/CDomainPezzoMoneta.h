#pragma once
// One line of a cash count: a coin or banknote of PEZZO_MONETA, its face value and the
// number of pieces counted. Loading and storing are the callers' business.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"

class CDomainPezzoMoneta : public CDomainClass {
public:
    explicit CDomainPezzoMoneta(CDatabase* database = nullptr);
    CDomainPezzoMoneta(const CDomainPezzoMoneta& other) = default;
    CDomainPezzoMoneta& operator=(const CDomainPezzoMoneta& other) = default;
    ~CDomainPezzoMoneta() override;

    long Get_ID_PEZZO_MONETA() const { return m_ID_PEZZO_MONETA; }
    void Set_ID_PEZZO_MONETA(long id) { m_ID_PEZZO_MONETA = id; }
    Decimal Get_VALORE_MONETA() const { return m_VALORE_MONETA; }
    void Set_VALORE_MONETA(const Decimal& value) { m_VALORE_MONETA = value; }
    long Get_NUMERO_MONETE() const { return m_NUMERO_MONETE; }
    void Set_NUMERO_MONETE(long count) { m_NUMERO_MONETE = count; }

    // Face value times the count, unrounded.
    Decimal Get_TOTALE_VALORE() const;

private:
    long m_ID_PEZZO_MONETA = -1;
    Decimal m_VALORE_MONETA = Decimal(0);
    long m_NUMERO_MONETE = 0;
};
