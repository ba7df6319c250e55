#pragma once
// A table of a dining room, identified by its room and its number in the room. Its store
// adds a table (free) or writes its seats; database errors reach the caller as CDBException.
#include "dblib/CDomainClass.h"
#include <QString>

class CTavoloSet;

class CDomainTavolo : public CDomainClass {
public:
    // A table state: the ID of a STATO_TAVOLO row.
    using EStato = long;

    explicit CDomainTavolo(CDatabase* database = nullptr);
    CDomainTavolo(const CDomainTavolo& other) = default;
    CDomainTavolo& operator=(const CDomainTavolo& other) = default;
    ~CDomainTavolo() override;

    // Loads the table given by ID_SALA and NUMERO. False, with the fields unchanged, when
    // there is no such table; false with the error shown when the database fails.
    bool DB_Load() override;

    void FromRecordset(CTavoloSet& rs);
    void ToRecordset(CTavoloSet& rs) const;

    long Get_ID_SALA() const { return m_ID_SALA; }
    void Set_ID_SALA(long id) { m_ID_SALA = id; }
    long Get_NUMERO() const { return m_NUMERO; }
    void Set_NUMERO(long numero) { m_NUMERO = numero; }
    long Get_MAX_COPERTI() const { return m_MAX_COPERTI; }
    void Set_MAX_COPERTI(long coperti) { m_MAX_COPERTI = coperti; }
    long Get_ID_STATO_TAVOLO() const { return m_ID_STATO_TAVOLO; }
    void Set_ID_STATO_TAVOLO(long id) { m_ID_STATO_TAVOLO = id; }
    QString Get_PARAMETRI() const { return m_PARAMETRI; }
    void Set_PARAMETRI(const QString& parametri) { m_PARAMETRI = parametri; }

protected:
    // Adds the table, free (state 1), with its seats; an edit writes the seats of the table
    // when it is there (true either way). Deleting is not done here.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID_SALA = -1;
    long m_NUMERO = 0;
    long m_MAX_COPERTI = 0;
    long m_ID_STATO_TAVOLO = -1;
    QString m_PARAMETRI;
};
