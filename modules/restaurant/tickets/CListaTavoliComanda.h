#pragma once
// The tables of one order ticket as the ticket dialogs show them: one row a table (room, number,
// seats, state; the room ID, the number, the seats and the state ID in the cells' data words),
// and what the dialogs do with them: tables added from the table chooser, removed after a
// question, one state given to every row, and the rows written back to the ticket (tables taken
// off released, other open tickets on a listed table merged into this one, new tables linked,
// the states written). Nothing reaches the database before Aggiorna, which runs inside the
// caller's transaction and lets database errors through.
#include "data/restaurant/CDomainComanda.h"
#include <QList>
#include <QString>

class CComandaTavoloCompletoSet;
class CDatabase;
class CDorvoListEditableCtrl;
class CTavoloCompletoSet;
class QWidget;

class CListaTavoliComanda {
public:
    enum EColonna { eColSala = 0, eColTavolo = 1, eColPosti = 2, eColStato = 3 };

    CListaTavoliComanda(CDorvoListEditableCtrl& list, CDatabase* database);

    // The four columns with the widths given (Sala, Tavolo, Posti, Stato).
    void InserisciColonne(const int larghezze[4]);
    // The ticket's tables, in the order the view gives them. Database errors go through.
    void Carica(long idComanda);
    // One row at `row`, inserted first when asked.
    void GestisciElemento(int row, CComandaTavoloCompletoSet& rs, bool inserisci);
    void GestisciElemento(int row, CTavoloCompletoSet& rs, bool inserisci);
    // From the table itself; nothing when it does not exist. True when a row was written.
    bool GestisciElemento(int row, long sala, long numero, bool inserisci);
    bool Cerca(long sala, long numero) const;
    // Every row takes the state and its description (empty when there is no such state).
    void ImpostaStato(long stato);
    // The tables chosen in the table chooser (several, limited to free tables when asked)
    // appended, then every row given the state of the first row (2 on an empty list). `sala`
    // is the room the chooser opens on, and becomes the last row's room when below 1.
    // True when the user confirmed.
    bool Aggiungi(QWidget* parent, long& sala, bool soloLiberi);
    // The selected rows removed after the question; false when nothing was removed.
    bool Elimina(QWidget* parent);
    // The seats of every row together.
    long Posti() const;
    // The states a cell may take, filled into the cell's combo: every state, or every state but
    // the free one.
    void RiempiStati(QWidget* editor, bool escludiLibero) const;
    // The rows written to the ticket, inside the caller's transaction, by the ticket's
    // CDomainComanda::AggiornaTavoli (without merging unless asked). The tables released, in
    // order, for the caller's information.
    QList<QPair<long, long>> Aggiorna(long idComanda, bool unisci);
    // The rows as the ticket's save writes them.
    QList<CDomainComanda::STavolo> Tavoli() const;

private:
    CDorvoListEditableCtrl& m_list;
    CDatabase* m_database;
};
