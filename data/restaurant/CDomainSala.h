#pragma once
// A dining room with its tables. It loads itself from SALA and TAVOLO and stores its row with
// its tables all or nothing: the tables struck out go first (a number they free can be given
// to another), a stored table is written under its stored number, a new one (or a stored one
// gone meanwhile) is added free. A delete takes the room, its tables going with it. Database
// errors reach the caller as CDBException.
#include "dblib/CDomainClass.h"
#include <QList>
#include <QString>

class CDomainSala : public CDomainClass {
public:
    // A table of the room: the number it is stored under (below 1 for a new one), the number
    // and seats it takes, and whether it is struck out.
    struct STavolo {
        long caricato = -1;
        long numero = 0;
        long coperti = 0;
        bool tolto = false;
        bool operator==(const STavolo& other) const = default;
    };

    explicit CDomainSala(CDatabase* database = nullptr);
    CDomainSala(const CDomainSala& other) = default;
    CDomainSala& operator=(const CDomainSala& other) = default;
    ~CDomainSala() override;

    // Reads room ID with its tables (by number, each stored under its number); false when
    // there is none.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    const QList<STavolo>& Get_TAVOLI() const { return m_tavoli; }
    void Set_TAVOLI(const QList<STavolo>& tavoli) { m_tavoli = tavoli; }

protected:
    // Adds (under a new key from GET_ID_SALA, given back when the store fails) or edits the
    // room (a room gone meanwhile keeps no row but its tables are written) with its tables;
    // deletes the room when it is there. True unless a database error throws.
    bool DB_Update(EDB_Operation operation) override;

private:
    void AggiornaTavoli();

    long m_ID = -1;
    QString m_DESCRIZIONE;
    QList<STavolo> m_tavoli;
};
