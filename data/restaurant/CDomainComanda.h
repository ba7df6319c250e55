#pragma once
// A restaurant order ticket: one occupation of one or more tables from opening to closing,
// with its covers, waiter, cover price, service percentage, state and pre-bill; and its
// bookkeeping on the link tables (the open ticket of a table, tables and order documents
// linked to it, the state of its tables, the replacement of its pre-bill).
//
// The callers open, commit and roll back the transaction around these operations. Every
// database error is shown through the message function and answered with false; what was
// written before it stays written until the caller rolls back. The ticket's save (Salva) and
// the writes it is made of are the exception: they run all or nothing and let the database's
// errors through as CDBException.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include "data/restaurant/CDomainTavolo.h"
#include <QList>
#include <QPair>
#include <QSet>

class CComandaSet;

class CDomainComanda : public CDomainClass {
public:
    // The ID_STATO_COMANDA of an open ticket.
    static constexpr long STATO_APERTA = 1;

    explicit CDomainComanda(CDatabase* database = nullptr);
    CDomainComanda(const CDomainComanda& other) = default;
    CDomainComanda& operator=(const CDomainComanda& other) = default;
    ~CDomainComanda() override;

    // Loads the ticket ID; false, with the fields unchanged, when there is none.
    bool DB_Load() override;
    // Finds the open ticket of a table (the latest opened when there are several) and loads
    // it. True with ID -1 when the table has none.
    virtual bool DB_LoadFromTavolo(long idSala, long numeroTavolo);
    // Does nothing.
    virtual bool DB_LoadTavoli();

    void ToRecordset(CComandaSet& rs) const;

    // Links the table to the ticket (once) and, for a state above 0, sets the table's state.
    bool AssociaTavolo(long idSala, long numeroTavolo, long idStatoTavolo);
    // Links the order document to the ticket (once).
    bool AssociaDocumento(long idOrdine);
    // Sets the state of every table of the ticket; tables that no longer exist are skipped.
    bool ImpostaStatoTavoli(CDomainTavolo::EStato stato);
    // Makes the newly saved document idPreconto the ticket's pre-bill and deletes the
    // pre-bill it replaces (never the one now linked). A key of 0 or less leaves the ticket
    // without pre-bill. The object's own ID_PRECONTO is not changed.
    bool AggiornaPreconto(long idPreconto);
    // Takes the other ticket into this one: its orders, bills and tables move here (a table or
    // document this ticket has already is not linked twice), its covers add to this one's, its
    // pre-bill document is deleted, then the ticket. Runs in the caller's transaction; the
    // database errors go through to the caller.
    void AssorbiComanda(long idAltra);

    // The amounts of a ticket, exact (the windows round them for display): covers x cover
    // price, the service percentage of the orders, and their sum with the orders.
    struct STotali {
        Decimal ordinazioni = Decimal(0);
        Decimal coperti = Decimal(0);
        Decimal servizio = Decimal(0);
        Decimal comanda = Decimal(0);
    };
    static STotali CalcolaTotali(const Decimal& totaleOrdinazioni, long coperti, const Decimal& prezzoCoperto,
                                 const Decimal& percentualeServizio);

    // A table of the ticket as its save writes it: its room, its number and the state the
    // save gives it (none, NULL, when 0 or less).
    struct STavolo {
        long idSala = -1;
        long numero = -1;
        long idStato = -1;
        bool operator==(const STavolo& other) const = default;
    };
    // What the ticket links in the database: its tables (room, number) and its order documents.
    struct SCollegamenti {
        QList<QPair<long, long>> tavoli;
        QList<long> ordini;
    };

    // The tables and orders the ticket holds, as its save writes them.
    const QList<STavolo>& Get_TAVOLI() const { return m_tavoli; }
    void Set_TAVOLI(const QList<STavolo>& tavoli) { m_tavoli = tavoli; }
    const QList<long>& Get_ORDINI() const { return m_ordini; }
    void Set_ORDINI(const QList<long>& ordini) { m_ordini = ordini; }
    // Orders taken off the ticket: the save deletes each with its document, unless it is held
    // again. An order linked meanwhile by another station is in neither list and stays.
    const QSet<long>& Get_ORDINI_TOLTI() const { return m_ordiniTolti; }
    void Set_ORDINI_TOLTI(const QSet<long>& ordini) { m_ordiniTolti = ordini; }

    // Reads the links of ticket ID through statements the connection keeps prepared from one
    // save to the next. Database errors go through.
    SCollegamenti LeggiCollegamenti() const;
    QList<QPair<long, long>> LeggiTavoliCollegati() const;
    QList<long> LeggiOrdiniCollegati() const;
    // Holds the ticket's tables (each with the state it has now, by room and number) and its
    // orders (by key) as they are stored. Database errors go through.
    void CaricaCollegamenti();
    // The ticket's save, all or nothing: its row (under a new key from GET_ID_COMANDA when
    // `nuova`, the key given back when the save fails), its tables (AggiornaTavoli, without
    // merging) and its orders (AggiornaOrdini), against the links `collegati` read just before.
    // The row's receipt flag and pre-bill are not written. False, with nothing written, when
    // the row of a ticket saved before has gone. Database errors go through.
    bool Salva(bool nuova, const SCollegamenti& collegati);
    bool Salva(bool nuova);
    // Inside the caller's transaction: the linked tables (`collegati`) no longer held released
    // through P_COMANDA_LIBERA_TAVOLO, other open tickets on a held table merged into this one
    // when asked, the held tables linked, their states written. The tables released, in order.
    // Database errors go through.
    QList<QPair<long, long>> AggiornaTavoli(bool unisci, const QList<QPair<long, long>>& collegati);
    // Inside the caller's transaction: each linked order (`collegati`) taken off and not held
    // deleted with its link, each held order (a key of 1 or more) not linked linked once.
    // Database errors go through.
    void AggiornaOrdini(const QList<long>& collegati);
    // The held orders written alone, all or nothing, against the links read inside its
    // transaction (AggiornaOrdini). Database errors go through.
    bool SalvaOrdini();
    // Writes the held covers, cover price and service percentage to the ticket's row, inside
    // the caller's transaction. Database errors go through.
    void ScriviCopertiEServizio();

    bool IsValid() const { return m_ID > 0; }

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    const COleDateTime& Get_DATA_INIZIO() const { return m_DATA_INIZIO; }
    void Set_DATA_INIZIO(const COleDateTime& data) { m_DATA_INIZIO = data; }
    const COleDateTime& Get_DATA_FINE() const { return m_DATA_FINE; }
    void Set_DATA_FINE(const COleDateTime& data) { m_DATA_FINE = data; }
    long Get_NUMERO_COPERTI() const { return m_NUMERO_COPERTI; }
    void Set_NUMERO_COPERTI(long coperti) { m_NUMERO_COPERTI = coperti; }
    int Get_F_RICEVUTA() const { return m_F_RICEVUTA; }
    void Set_F_RICEVUTA(int ricevuta) { m_F_RICEVUTA = ricevuta; }
    long Get_ID_CAMERIERE() const { return m_ID_CAMERIERE; }
    void Set_ID_CAMERIERE(long id) { m_ID_CAMERIERE = id; }
    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    long Get_ID_LOCALE() const { return m_ID_LOCALE; }
    void Set_ID_LOCALE(long id) { m_ID_LOCALE = id; }
    long Get_ID_STATO_COMANDA() const { return m_ID_STATO_COMANDA; }
    void Set_ID_STATO_COMANDA(long id) { m_ID_STATO_COMANDA = id; }
    const Decimal& Get_PREZZO_COPERTO() const { return m_PREZZO_COPERTO; }
    void Set_PREZZO_COPERTO(const Decimal& prezzo) { m_PREZZO_COPERTO = prezzo; }
    const Decimal& Get_PERCENTUALE_SERVIZIO() const { return m_PERCENTUALE_SERVIZIO; }
    void Set_PERCENTUALE_SERVIZIO(const Decimal& percentuale) { m_PERCENTUALE_SERVIZIO = percentuale; }
    long Get_ID_PRECONTO() const { return m_ID_PRECONTO; }
    void Set_ID_PRECONTO(long id) { m_ID_PRECONTO = id; }

protected:
    // Adds (a new key from GET_ID_COMANDA, kept in ID), edits or deletes the COMANDA row;
    // the ticket's links are not touched. An edit or delete of a ticket whose row is gone
    // is refused with a message.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    COleDateTime m_DATA_INIZIO;
    COleDateTime m_DATA_FINE;
    long m_NUMERO_COPERTI = 0;
    int m_F_RICEVUTA = 0;
    long m_ID_CAMERIERE = -1;
    long m_ID_SOCIETA = -1;
    long m_ID_LOCALE = -1;
    long m_ID_STATO_COMANDA = -1;
    Decimal m_PREZZO_COPERTO = Decimal(0);
    Decimal m_PERCENTUALE_SERVIZIO = Decimal(0);
    long m_ID_PRECONTO = -1;
    QList<STavolo> m_tavoli;
    QList<long> m_ordini;
    QSet<long> m_ordiniTolti;

    // Writes the ticket's row (a new one under ID when `nuova`); the rows it touched.
    int ScriviRiga(bool nuova);
};
