#pragma once
// What the label print queues (articles, fashion articles, lots) share: the company written
// with each label, the writing transaction, the number a new label takes, the deletion of
// a whole queue, the lots chooser of the lot queue and the print of a queue through its
// procedure and the report engine.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CDatabase;
class CListReadRow;
class Decimal;
class CDC;
class CDorvoListCtrl;
class CDorvoListEditableCtrl;
class CDorvoReportEx;
class QLineEdit;
class QPushButton;
class QWidget;

namespace CodaEtichette {

// INFO6 of a new label: the logged-in user's company, "%ld".
QString Societa();

// The window of a queue: the list commands, the list (cells editable, no rows added or deleted
// there), the "Importa" button, the read-only label counter, the note on the print order, OK
// and Cancel.
void CostruisciFinestra(QWidget* finestra, CDorvoListEditableCtrl& list, QPushButton*& importa,
                        QLineEdit*& contatore);

// A label number as the list shows it: three digits at least ("007").
QString NumeroEtichetta(long n);

// A stored decimal text rounded for the cell; empty stays empty, unreadable text stays as it is.
QString Arrotondato(const QString& stored, int decimals);

// Opens the documents chooser of the module (multiple selection, the user's company): true with
// the chosen documents. Without a chooser the user is told that the function is not available.
bool ScegliDocumenti(QWidget* owner, CDatabase* database, int idModulo, QList<long>& documenti);

// After the labels of those numbers were deleted: removes their rows from the list and moves
// every other row's number down by the deleted numbers below it, as the stored numbers moved.
void TogliRigheEliminate(CDorvoListCtrl& list, QList<int> righe, const QList<long>& numeri,
                         int colonnaNumero);

// Runs the writes in one transaction: committed (true), or rolled back with the error shown in
// the owner's database-error box (false).
bool InTransazione(QWidget* owner, CDatabase* database, const std::function<void(CDatabase*)>& scrivi);

// The number after the highest stored in the table (1 for an empty queue), read inside the
// caller's writing transaction.
long ProssimoNumero(CDatabase* database, const QString& tabella);

// Empties the table in one transaction, highest number first, so that the renumbering trigger
// has nothing to move. False after a database error (shown, nothing deleted).
bool SvuotaCoda(QWidget* owner, CDatabase* database, const QString& tabella);

// "Elimina tutti gli elementi" of a queue's list: nothing for an empty list; after the user's
// confirmation the table is emptied (SvuotaCoda) and, when that worked, the list too. True
// when the user confirmed (the counter is to be shown again).
bool EliminaTutte(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, const QString& tabella);

// Reloads a queue's list: its rows emptied and read again by the SELECT (ordered by the label
// number) through `scrivi`, the first screenful at once and the rest from the event loop, then
// sorted by the column the user chose, or by the label number; `tutte` runs once every row is
// in (the quantities' counter). False after a database error (shown).
bool RicaricaLista(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int colonnaNumero,
                   const QString& sql, const std::function<void(const CListReadRow&)>& scrivi,
                   const std::function<void()>& tutte);

// The labels of a queue: the sum of the quantities in the column.
long SommaQuantita(const CDorvoListCtrl& list, int colonnaQuantita);

// The "Elimina" menu of a queue, shown under `anchor` (kept pressed while the menu is open when
// `premiBottone` and it is a push button): what the user chose.
enum EEliminazione { eEliminaNiente, eEliminaSelezionate, eEliminaTutte };
EEliminazione MenuElimina(QWidget* owner, QWidget* anchor, bool premiBottone);

// The selected rows of a queue's list once the user confirmed their deletion, every row of the
// queue read first (the others are renumbered); empty when no row is selected (the user is
// told), the user did not confirm or the rest of the rows could not be read (shown).
QList<int> RigheDaEliminare(QWidget* owner, CDorvoListCtrl& list);

// A number typed into a queue's cell (invariant text from the cell's editor); false, with the
// user told, when it is none.
bool LeggiValoreCella(QWidget* owner, const QString& testo, Decimal& valore);

// Tells the user that the label being changed is no longer in the database.
void AvvisaEtichettaSparita(QWidget* owner);

// A lot chosen in the lots list: its code and its article.
struct SLottoScelto {
    QString codiceLotto;
    QString codiceArticolo;
    QString descrizioneArticolo;
};
// Opens the lots list for multiple selection: true with the chosen lots when it closed with OK.
using SceltaLotti = std::function<bool(QWidget* parent, CDatabase* database, QList<SLottoScelto>& lotti)>;
// The lots list registers itself here; until then the lot queue tells that the function is not
// available. An empty chooser removes it.
void RegistraSceltaLotti(SceltaLotti scelta);
const SceltaLotti* GetSceltaLotti();

// How a queue prints.
struct SStampaCoda {
    QString categoria;  // of INFO_STAMPA: "etichette" or "etichette_lotto"
    QString procedura;  // GENERA_STAMPA_ETICHETTA or GENERA_STAMPA_ETICHETTA_LOTTO
    QString tabellaRun; // where the run's rows are: STAMPA_ETICHETTA(_LOTTO)
    long quantita = 0;  // the label counter
    bool correggiOffset = true;
    std::function<std::unique_ptr<CDC>(CDorvoReportEx&)> selezionaStampante;
    std::function<bool(CDorvoReportEx&, CDC*, bool)> stampaDiretta;
};
// The print dialog, the run made by the procedure, then the preview request (13/55 with the
// run) or the print on the chosen printer. True when the window is to close (a preview).
bool Stampa(QWidget* owner, CDatabase* database, const SStampaCoda& coda);

} // namespace CodaEtichette
