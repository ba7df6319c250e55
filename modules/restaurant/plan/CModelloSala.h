#pragma once
// The model of a dining room's plan, with no window: the room's tables and walls as diagram
// entities (in the container the plan's editor draws), each table found by its number, and
// what the plan reads and writes: the tables and walls loaded (those without a place put in a
// free one), the tables' states refreshed and reset by the database, what the panel shows of
// a table and its open ticket, the layout saved in one transaction (walls rewritten, each
// table's drawing only), a table deleted, a ticket closed with its table. Database errors come
// out as CDBException.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class CDatabase;
class CDBException;
class CDiagramEntity;
class CDiagramEntityContainer;
class CDiagramTavolo;
class COggettoGraficoSet;
class CTavoloCompletoSet;

class CModelloSala {
public:
    // What the panel shows of a table and of its open ticket; a part not found stays as it was.
    struct DatiTavolo {
        bool tavoloTrovato = false;
        long numero = 0;
        long posti = 0;
        long stato = 0;
        QString descrizioneStato;
        int icona = -1;
        bool comandaTrovata = false;
        long comanda = -1;
        long ricevuta = 0;
        long coperti = 0;
        QString cameriere;
        QString statoComanda;
    };

    // The entities go in `entita` (the model does not own it).
    CModelloSala(CDatabase* database, CDiagramEntityContainer& entita);
    CModelloSala(const CModelloSala&) = delete;
    CModelloSala& operator=(const CModelloSala&) = delete;

    long GetSala() const { return m_lSala; }
    void SetSala(long sala) { m_lSala = sala; }
    // The width of the plan, the free places are looked for within it.
    void SetLarghezza(double larghezza) { m_larghezza = larghezza; }

    // A new entity (a table or a wall) from its text form; null when the text cannot be read.
    static CDiagramEntity* CreaEntita(const QString& testo);

    // The room's tables and walls in place of what the container held; a part that cannot be
    // read is given to `errore` and the rest still loaded. The tables without a place yet go
    // side by side in the free places, in number order, around what has one.
    void Carica(const std::function<void(const CDBException&)>& errore);
    // A table of the room read again by number and put on the plan in a free place; null when
    // the room has no such table.
    CDiagramEntity* AggiungiTavolo(long numero);
    // A new wall in its default size at the top-left corner.
    CDiagramEntity* AggiungiMuro();
    // Removes (and frees) an entity from the plan only.
    void Rimuovi(CDiagramEntity* entity);
    // The table on the plan by number, null when none.
    CDiagramTavolo* Tavolo(long numero) const { return m_indice.value(numero); }
    // The index of the tables by number, made again from the entities (after a change of
    // numbers or of the entities outside the model).
    void RicostruisciIndice();
    // Moves the entity to the first free place of the plan's grid, left to right and top to
    // bottom, where it overlaps no other entity but those in `ignora`.
    void PostoLibero(CDiagramEntity* entity, const QList<CDiagramEntity*>& ignora = {}) const;

    // The tables' colours and states from the database: the number of tables recoloured.
    int AggiornaStati();
    // The room's stored states recomputed by the database (without waiting on another
    // terminal's lock).
    void ReimpostaStati();
    // Another terminal holds a row the statement must write (the engine's lock or update
    // conflict).
    static bool IsConflitto(const CDBException& e);
    // The table `numero` of room `sala` and its open ticket, filled in `dati` as they are read.
    void LeggiDatiTavolo(long sala, long numero, DatiTavolo& dati) const;
    // The open tickets of the table.
    long ComandeAperte(long numero) const;

    // The layout written in one transaction: the walls rewritten, each table's drawing only (a
    // table without its row is not added).
    void Salva();
    // The table's row deleted, then the table taken off the plan.
    void EliminaTavolo(CDiagramTavolo* tavolo);
    // The ticket closed with its table.
    void ChiudiComanda(long comanda);

private:
    // The tables; those without a place yet are added to `senzaPosto` as they are read.
    void CaricaTavoli(QList<CDiagramEntity*>& senzaPosto);
    void CaricaOggettiGrafici();
    CDiagramEntity* AggiungiTavolo(const CTavoloCompletoSet& riga, bool sistema);
    CDiagramEntity* AggiungiOggettoGrafico(const COggettoGraficoSet& riga);

    CDatabase* m_pDatabase;
    CDiagramEntityContainer& m_entita;
    // The room's tables by number, made at each load.
    QHash<long, CDiagramTavolo*> m_indice;
    long m_lSala = -1;
    double m_larghezza = 1600;
};
