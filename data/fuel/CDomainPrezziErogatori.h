#pragma once
// The fuel prices planned by dispenser and day at one site of a company. It loads every plan of
// the site and stores the plans it holds all or nothing: a planned price replaces the one of
// its dispenser and day, a day without a price takes that plan away. Database errors reach
// the caller as CDBException.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QDate>
#include <QList>
#include <QString>

class CDomainPrezziErogatori : public CDomainClass {
public:
    // A dispenser's price on a day; without a price, the day's plan taken away.
    struct SPrezzo {
        QDate giorno;
        QString erogatore;
        bool pianificato = false;
        Decimal prezzo = Decimal(0L);
        bool operator==(const SPrezzo& other) const {
            return giorno == other.giorno && erogatore == other.erogatore &&
                   pianificato == other.pianificato && (!pianificato || prezzo == other.prezzo);
        }
    };

    explicit CDomainPrezziErogatori(CDatabase* database = nullptr);
    CDomainPrezziErogatori(const CDomainPrezziErogatori& other) = default;
    CDomainPrezziErogatori& operator=(const CDomainPrezziErogatori& other) = default;
    ~CDomainPrezziErogatori() override;

    // Holds every plan of the site, by day and dispenser.
    bool DB_Load() override;

    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    long Get_ID_DEPOSITO() const { return m_ID_DEPOSITO; }
    void Set_ID_DEPOSITO(long id) { m_ID_DEPOSITO = id; }
    const QList<SPrezzo>& Get_PREZZI() const { return m_prezzi; }
    void Set_PREZZI(const QList<SPrezzo>& prezzi) { m_prezzi = prezzi; }

protected:
    // Adding or editing stores the held plans, all or nothing; deleting is not done here.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID_SOCIETA = -1;
    long m_ID_DEPOSITO = -1;
    QList<SPrezzo> m_prezzi;
};
