#pragma once
// What the order processes share: the restaurant module's code and causals, the link of a saved
// order to its ticket, and an order opened in the order dialog.
class CComandaOrdineCompletoSet;
class CDatabase;
class CDorvoListCtrl;
class CDomainDocumento;
class QWidget;

namespace OrdiniComanda {

constexpr int kModuloRistorazione = 29;
constexpr long kCausaleOrdine = 34;
constexpr long kCausaleStorno = 43;

// A new order or reversal of the ticket: its causal, the company and premises of the ticket (the
// user's where the ticket has none) and the user's reference person as agent. Database errors go
// through.
void Prepara(CDatabase* database, CDomainDocumento& documento, long idComanda, long causale);
// The saved document linked to the ticket and, for a state above 0, every table of the ticket
// set to it, in one transaction. When that fails the user is told, the document is deleted
// again (ELIMINA_DOCUMENTO) and the answer is false.
bool Collega(CDatabase* database, long idComanda, long idDocumento, long statoTavoli);
// The order read and shown in the order dialog in modify (2) or view (3); false without a
// dialog when it cannot be read, else whether the dialog closed with OK.
bool Apri(QWidget* owner, CDatabase* database, long idDocumento, int operazione);

// A row of a ticket's list of orders (columns number with the document's key, date and time,
// total signed by its valuation at `precisione`, waiter with his key), inserted at `row` or
// written over it.
void ScriviRigaOrdine(CDorvoListCtrl& lista, int row, CComandaOrdineCompletoSet& rs, bool inserisci, int precisione);
// The same for the order `idDocumento`, read again; false when it is gone.
bool ScriviRigaOrdine(CDatabase* database, CDorvoListCtrl& lista, int row, long idDocumento, bool inserisci,
                      int precisione);

} // namespace OrdiniComanda
