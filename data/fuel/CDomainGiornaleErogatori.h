#pragma once
// A dispenser journal: the readings of the dispensers of one site of a company at one date and
// time, each with the fuel, tank, price and VAT it had. It loads itself from GIORNALE_EROGATORI
// and VOCE_GIORNALE_EROGATORI and stores its row and its readings all or nothing, with what the
// database books from them (the fuel movements and the warehouse document of the journal).
// The readings' values are the texts the journal shows, an empty one written NULL. Database
// errors reach the caller as CDBException.
#include "dblib/CDomainClass.h"
#include <QDateTime>
#include <QList>
#include <QString>

class CDomainGiornaleErogatori : public CDomainClass {
public:
    // One dispenser's reading.
    struct SLettura {
        QString erogatore;
        QString carburante;
        QString cisterna;
        QString letturaIniziale;
        QString letturaCorrente;
        QString prezzo;
        QString aliquota;
        QString iva;
        bool operator==(const SLettura& other) const = default;
    };

    explicit CDomainGiornaleErogatori(CDatabase* database = nullptr);
    CDomainGiornaleErogatori(const CDomainGiornaleErogatori& other) = default;
    CDomainGiornaleErogatori& operator=(const CDomainGiornaleErogatori& other) = default;
    ~CDomainGiornaleErogatori() override;

    // Reads journal ID with its readings (in the order stored); false when there is none.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    long Get_ID_DEPOSITO() const { return m_ID_DEPOSITO; }
    void Set_ID_DEPOSITO(long id) { m_ID_DEPOSITO = id; }
    const QDateTime& Get_DATA_ORA() const { return m_DATA_ORA; }
    void Set_DATA_ORA(const QDateTime& when) { m_DATA_ORA = when; }
    const QList<SLettura>& Get_LETTURE() const { return m_letture; }
    void Set_LETTURE(const QList<SLettura>& letture) { m_letture = letture; }

protected:
    // Adds (under a new key from GET_ID_GIORNALE_EROGATORI, given back when the store fails)
    // or edits the journal with its readings, its fuel movements and its document made anew;
    // or deletes it with its movements and document. All or nothing. False, with nothing
    // written, when the journal to edit has gone. Database errors go through.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    long m_ID_SOCIETA = -1;
    long m_ID_DEPOSITO = -1;
    QDateTime m_DATA_ORA;
    QList<SLettura> m_letture;
};
