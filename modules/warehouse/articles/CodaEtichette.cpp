/*
 * Builds the windows of the label queues, loads their lists, deletes and renumbers labels, and
 * prints them. The caller passes the table, list and columns, so one body serves several queues.
 * The state kept between calls is the registered lots chooser and the last print run for each
 * database and run table. A print goes from the options dialog to the template lookup, then to the
 * procedure that makes the run's rows. It ends either in a preview request, which leaves those
 * rows in place, or in a direct print, after which they are deleted.
 */
#include "warehouse/articles/CodaEtichette.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CListReadRow.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CStringTable.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CDlgStampaEtichette.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPaths.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace CodaEtichette {

namespace {

// Empty until a chooser is registered; GetSceltaLotti turns that state into a null pointer.
CodaEtichette::SceltaLotti g_sceltaLottiEtichette;

// The last run of this workstation per database and run table: its rows may still be read by
// a preview, and the next run there removes them.
QHash<QString, long>& ultimeStampeEtichette() {
    // Built at the first call and returned by reference, so that every caller inserts into and
    // removes from the same table.
    static QHash<QString, long> stampe;
    return stampe;
}

QString chiaveStampaEtichette(const CDatabase* database, const QString& tabella) {
    const CDatabaseParams& p = database->Params();
    // The same run table in two databases must not share a remembered run, hence host, port and
    // path in the key: "srv", 3050, "/d/a.fdb" and "T" give "srv:3050:/d/a.fdb:T". Path and table
    // are filled in by a single arg call, so a "%4" inside the path is not taken for the table's
    // place.
    return QStringLiteral("%1:%2:%3:%4").arg(p.host).arg(p.port).arg(p.path, tabella);
}

void scartaStampaEtichette(CDatabase* database, const QString& tabella, long idStampa) {
    try {
        database->BeginTrans();
        // An identifier cannot be a bound parameter, so the table name goes into the text while
        // the run id is bound.
        database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID_STAMPA = ?").arg(tabella),
                             {static_cast<qlonglong>(idStampa)});
        database->CommitTrans();
        // Forgotten only after the commit: if the deletion fails, the id stays in the table and
        // the next Stampa hands it to the procedure.
        ultimeStampeEtichette().remove(chiaveStampaEtichette(database, tabella));
    } catch (const CDBException&) {
        database->Rollback(); // left to the next run of this workstation
    }
}

} // namespace

QString Societa() {
    return QString::number(CLoggedUser::Current().GetIDSOCIETA());
}

QString NumeroEtichetta(long n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString Arrotondato(const QString& stored, int decimals) {
    if (stored.trimmed().isEmpty())
        return QString();
    Decimal value;
    // Reading and writing both use the invariant locale, so the result does not depend on the
    // workstation's regional settings.
    if (!value.FromString(stored.trimmed(), LOCALE_INVARIANT))
        return stored;
    return value.ToRoundedString(decimals, LOCALE_INVARIANT, false);
}

// The button and the counter are handed back through the pointer references so that the caller can
// connect and fill them; the window is their Qt parent and deletes them.
void CostruisciFinestra(QWidget* finestra, CDorvoListEditableCtrl& list, QPushButton*& importa,
                        QLineEdit*& contatore) {
    auto* layout = new QVBoxLayout(finestra);
    ButtonRows::AddListCommands(finestra, layout);
    list.SetAddable(false);
    list.SetDeletable(false);
    list.ShowEditableHeader(false);
    list.SetNavigable(true);
    list.SetEdit(true);
    // The stretch factor gives the list the spare height when the window grows.
    layout->addWidget(&list, 1);
    auto* riga = new QHBoxLayout;
    importa = new QPushButton(QStringLiteral("Importa"), finestra);
    importa->setObjectName(QStringLiteral("9194"));
    riga->addWidget(importa);
    // The stretch between them keeps the button at the left and the counter at the right.
    riga->addStretch(1);
    riga->addWidget(new QLabel(QStringLiteral("Qta etichette:"), finestra));
    contatore = new QLineEdit(finestra);
    contatore->setObjectName(QStringLiteral("9195"));
    contatore->setReadOnly(true);
    contatore->setAlignment(Qt::AlignRight);
    contatore->setMaximumWidth(100);
    riga->addWidget(contatore);
    layout->addLayout(riga);
    layout->addWidget(new QLabel(QStringLiteral("NB: la stampa dell'etichette sarà effettuata seguendo "
                                                "l'ordinamento crescente della colonna \"N° etichetta\""),
                                 finestra));
    ButtonRows::AddOkCancel(finestra, layout);
}

bool ScegliDocumenti(QWidget* owner, CDatabase* database, int idModulo, QList<long>& documenti) {
    const CDocumentWindowRegistry::DocumentChooser* scelta = CDocumentWindowRegistry::GetDocumentChooser();
    if (!scelta) {
        CMessageBoxUtility::AfxMessageBox(owner, TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    CDocumentWindowRegistry::SSceltaDocumenti call;
    call.parent = owner;
    call.database = database;
    call.moduleCode = idModulo;
    call.idSocieta = CLoggedUser::Current().GetIDSOCIETA();
    call.filtroAssociazione = 0;
    // An accepted chooser with nothing selected counts as no choice, so true means at least one
    // document.
    return (*scelta)(call, documenti) && !documenti.isEmpty();
}

// Needs every row of the queue in the list, as RigheDaEliminare ensures, since a row not yet
// loaded would not be renumbered here. The row indexes and the numbers must describe the same
// labels.
void TogliRigheEliminate(CDorvoListCtrl& list, QList<int> righe, const QList<long>& numeri,
                         int colonnaNumero) {
    list.SetRedraw(false);
    // Rows go from the bottom up because each deletion shifts those beneath it: with rows 1 and 3
    // to delete, removing 1 first would leave index 3 pointing at the former row 4.
    std::sort(righe.begin(), righe.end(), std::greater<int>());
    for (int row : righe)
        list.DeleteItem(row);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // Read in base 10, so the leading zeros of "010" still give ten.
        const long vecchio = list.GetItemText(row, colonnaNumero).toLong();
        // With labels 2 and 5 deleted, 1 stays 1, 3 becomes 2 and 7 becomes 5.
        const long nuovo = vecchio - std::count_if(numeri.cbegin(), numeri.cend(),
                                                   [vecchio](long n) { return n < vecchio; });
        if (nuovo != vecchio)
            list.SetItemText(row, colonnaNumero, NumeroEtichetta(nuovo));
    }
    list.SetRedraw(true);
}

// The callback reports failure by throwing CDBException; if it merely returns early, whatever it
// wrote until then is committed.
bool InTransazione(QWidget* owner, CDatabase* database, const std::function<void(CDatabase*)>& scrivi) {
    try {
        database->BeginTrans();
        scrivi(database);
        database->CommitTrans();
        return true;
    } catch (const CDBException& e) {
        // Rolled back before the message, so that no transaction stays open while the box waits
        // for the user.
        database->Rollback();
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
}

long ProssimoNumero(CDatabase* database, const QString& tabella) {
    CODBCRecordset set(database);
    // MAX over an empty table is NULL; COALESCE makes it 0, so the first label gets 1. With 12 as
    // the highest number the result is 13.
    set.Open(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) AS N FROM %1").arg(tabella).toUtf8().constData(),
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const long n = set.IsEOF() ? 0 : set.GetLong("N");
    set.Close();
    return n + 1;
}

bool SvuotaCoda(QWidget* owner, CDatabase* database, const QString& tabella) {
    CWaitCursor wait;
    return InTransazione(owner, database, [&tabella](CDatabase* db) {
        // The renumbering triggers of this transaction only stand aside: another workstation's
        // deletions renumber as ever, and nothing stays switched off after an error.
        db->ExecuteSQL(
            QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'SVUOTA_CODA_ETICHETTE', '1') "
                           "FROM RDB$DATABASE"));
        // Has to follow the SELECT in the same transaction: a USER_TRANSACTION variable is seen
        // only by the transaction that set it.
        db->ExecuteSQL(QStringLiteral("DELETE FROM %1 ORDER BY NUMERO DESC").arg(tabella));
    });
}

bool EliminaTutte(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, const QString& tabella) {
    if (list.GetItemCount() == 0)
        return false;
    // The second button is the default, so pressing Enter by habit does not delete the queue.
    if (CMessageBoxUtility::AfxMessageBox(owner, QStringLiteral("Eliminare tutte le etichette?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // The list is emptied only after the commit; after an error it goes on showing the labels that
    // the rollback kept.
    if (SvuotaCoda(owner, database, tabella))
        list.DeleteAllItems();
    return true;
}

void RegistraSceltaLotti(SceltaLotti scelta) {
    g_sceltaLottiEtichette = std::move(scelta);
}

const SceltaLotti* GetSceltaLotti() {
    // Points at the registered chooser itself, so a later registration changes what a kept pointer
    // calls.
    return g_sceltaLottiEtichette ? &g_sceltaLottiEtichette : nullptr;
}

bool Stampa(QWidget* owner, CDatabase* database, const SStampaCoda& coda) {
    CDlgStampaEtichette opzioni(owner, database);
    opzioni.SetQuantitaEtichette(coda.quantita);
    opzioni.SetCategoria(coda.categoria);
    if (opzioni.DoModal() != IDOK)
        return false;

    QString report;
    QString percorso;
    // Tells a missing INFO_STAMPA row apart from a row whose REPORT is empty.
    bool trovato = false;
    try {
        CODBCRecordset set(database);
        set.addFilterParam(static_cast<qlonglong>(opzioni.GetNumeroReport()));
        set.Open("SELECT REPORT, PERCORSO FROM INFO_STAMPA WHERE NUMERO = ?", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF()) {
            trovato = true;
            report = set.GetString("REPORT");
            percorso = set.GetString("PERCORSO");
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
    if (!trovato) {
        AfxMessageBox(QStringLiteral("Modello di stampa inesistente"), MB_ICONEXCLAMATION);
        return false;
    }
    // The template must lie inside the report folder (checked before the run is made).
    const QString path = ReportPaths::JoinChecked(ReportPaths::ReportFolder(), report);
    // Only the direct print uses the path; the preview request carries the report number instead,
    // so an empty path does not stop it here.
    if (!opzioni.GetAnteprima() && path.isEmpty()) {
        AfxMessageBox(QStringLiteral("Il modello di stampa \"%1\" non si trova nella cartella delle stampe")
                          .arg(report),
                      MB_ICONEXCLAMATION);
        return false;
    }

    // The run's own rows: the report reads only them, so that two workstations printing at once
    // never mix their labels.
    const QString chiave = chiaveStampaEtichette(database, coda.tabellaRun);
    long idStampa = 0;
    try {
        database->BeginTrans();
        CODBCRecordset set(database);
        // Parameters are bound in the order of the question marks. The first is one less than the
        // number chosen in the dialog: starting at 4 passes 3.
        set.addFilterParam(opzioni.GetStampaDalNumero() - 1);
        set.addFilterParam(opzioni.GetNumeroCopie());
        set.addFilterParam(opzioni.GetIntestazione());
        // The previous run of this database and table, or 0 when none is remembered.
        set.addFilterParam(static_cast<qlonglong>(ultimeStampeEtichette().value(chiave, 0)));
        set.Open(QStringLiteral("{call %1(?,?,?,?)}").arg(coda.procedura).toUtf8().constData(),
                 CRecordset::forwardOnly, CRecordset::readOnly);
        if (!set.IsEOF())
            idStampa = set.GetLong("ID_STAMPA");
        set.Close();
        // The report gets a connection string and the run id, not this transaction, so the rows
        // must be committed before any output starts.
        database->CommitTrans();
    } catch (const CDBException& e) {
        database->Rollback();
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
    // Remembered before the output begins, so that the next run can pass this id on however the
    // output ends.
    ultimeStampeEtichette().insert(chiave, idStampa);

    if (opzioni.GetAnteprima()) {
        // The preview reads the run later: its rows stay until the next run.
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(13),
                                    static_cast<CDorvoRequest::eOperation>(55),
                                    DWORD(opzioni.GetNumeroReport()), DWORD(idStampa), QString());
        CDorvoRequestEvent::Post(&request);
        return true;
    }

    CDorvoReportEx stampa;
    CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
    stampa.SetParam(QStringLiteral("p_dsn"),
                    connection ? connection->GetDefaultDSNString(QString()) : QString());
    stampa.SetParam(QStringLiteral("p_id_stampa"), QString::number(idStampa));
    stampa.SetParam(QStringLiteral("p_printfirstrow"),
                    opzioni.GetStampaPrimaRiga() ? QStringLiteral("yes") : QStringLiteral("no"));
    stampa.SetParam(QStringLiteral("p_printlastrow"),
                    opzioni.GetStampaUltimaRiga() ? QStringLiteral("yes") : QStringLiteral("no"));
    if (stampa.CreateReport(path)) { // else the engine named the file, line and column
        // A direct print needs both callbacks of the queue set, since calling an empty
        // std::function throws. The device context is owned by this block and so outlives Finalize
        // and the print.
        std::unique_ptr<CDC> dc = coda.selezionaStampante(stampa);
        if (dc) { // else the user chose no printer
            if (!stampa.Finalize(dc.get(), coda.correggiOffset))
                AfxMessageBox(QStringLiteral("Impossibile preparare la stampa delle etichette"),
                              MB_ICONEXCLAMATION);
            else {
                stampa.SetTitle(percorso);
                stampa.SetPrintCaption(0);
                coda.stampaDiretta(stampa, dc.get(), opzioni.GetUsaMarginiStampante());
            }
        }
    }
    // Reached whether the labels were printed, the template failed or no printer was chosen: no
    // preview will read these rows. False keeps the window open.
    scartaStampaEtichette(database, coda.tabellaRun, idStampa);
    return false;
}

bool RicaricaLista(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int colonnaNumero,
                   const QString& sql, const std::function<void(const CListReadRow&)>& scrivi,
                   const std::function<void()>& tutte) {
    CWaitCursor wait;
    list.DeleteAllItems();
    try {
        // Later rows arrive after this function has returned, so whatever `scrivi` and `tutte`
        // capture must still exist by then.
        list.ReadRows(*database, sql, {}, scrivi, colonnaNumero, 1);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
    // A reload keeps the sort already in force; the label number is used only when the list has
    // none.
    if (list.IsSorted())
        list.ReSort();
    else
        list.SortColumn(colonnaNumero, 1, TRUE);
    list.WhenAllRows(tutte);
    return true;
}

long SommaQuantita(const CDorvoListCtrl& list, int colonnaQuantita) {
    long totale = 0;
    // Counts only the rows already in the list, so the total is complete once all are read, which
    // is when RicaricaLista runs `tutte`. An empty cell adds 0: "12", "" and "3" give 15.
    for (int row = 0; row < list.GetItemCount(); ++row)
        totale += list.GetItemText(row, colonnaQuantita).toLong();
    return totale;
}

EEliminazione MenuElimina(QWidget* owner, QWidget* anchor, bool premiBottone) {
    QMenu menu(QStringLiteral("Elimina etichette"), owner);
    QAction* selezionati = menu.addAction(QStringLiteral("Elimina gli elementi &selezionati"));
    QAction* tutti = menu.addAction(QStringLiteral("Elimina &tutti gli elementi"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Chiudi menù"));
    // Null when the anchor is not a push button or the caller did not ask for the effect; both
    // setDown calls are then skipped.
    auto* button = premiBottone ? qobject_cast<QPushButton*>(anchor) : nullptr;
    if (button)
        button->setDown(true);
    // Blocks until the menu closes, which is why the button can be released right after it. The
    // point is the anchor's lower left corner in screen coordinates.
    QAction* scelta = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (button)
        button->setDown(false);
    // Dismissing the menu returns null and "Chiudi menù" matches neither action, so both end in
    // eEliminaNiente.
    return scelta == selezionati ? eEliminaSelezionate : scelta == tutti ? eEliminaTutte : eEliminaNiente;
}

QList<int> RigheDaEliminare(QWidget* owner, CDorvoListCtrl& list) {
    // The numbers above a deleted label move down in every row: the rows still being read come
    // in first (a read error was shown over the list: nothing is deleted).
    if (!list.EnsureAllRows())
        return {};
    QList<int> righe;
    // The search starts after the given row, so -1 begins at the top and the indexes come out
    // ascending. They hold only until the list is sorted or reloaded.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        righe << row;
    if (righe.isEmpty()) {
        CMessageBoxUtility::AfxMessageBox(
            owner, CStringTable::Load(CDorvoListDialogCore::IDS_SELECT_ROWS_FOR_BULK), MB_ICONINFORMATION);
        return {};
    }
    if (CMessageBoxUtility::AfxMessageBox(owner, QStringLiteral("Eliminare le etichette selezionate?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return {};
    return righe;
}

bool LeggiValoreCella(QWidget* owner, const QString& testo, Decimal& valore) {
    // Checks only that the text is a number, ignoring blanks around it; limits on the value are
    // left to the caller.
    if (valore.FromString(testo.trimmed(), LOCALE_INVARIANT))
        return true;
    CMessageBoxUtility::AfxMessageBox(owner, QStringLiteral("ATTENZIONE!\n\nValore numerico non valido."),
                                      MB_ICONEXCLAMATION);
    return false;
}

// Only shows the message: the list still holds the row, and reloading it is up to the caller.
void AvvisaEtichettaSparita(QWidget* owner) {
    CMessageBoxUtility::AfxMessageBox(
        owner,
        QStringLiteral("ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella base dati"),
        MB_ICONEXCLAMATION);
}

} // namespace CodaEtichette
