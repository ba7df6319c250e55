/*
 * Maintains a numbered list of address labels for partner sites, which can be added, moved to
 * another site through the address cell, deleted and printed. Each row carries two keys: the label
 * number as data of the number column and the site as data of the address column. An address
 * change or a deletion of selected rows checks that pair in the database before it writes.
 * Additions and deletions run through InTransazione, which undoes them and reloads the list on a
 * database error. Printing has a stored procedure create the rows of a run, then either requests a
 * preview or prints and removes those rows.
 */
#include "partners/partners/CDlgListaEtichetteAziende.h"

#include "controls/CExtComboBox.h"
#include "core/CEtichettaAziendaSedeCompletaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CDlgEtichetteAziende.h"
#include "partners/partners/CDlgStampaEtichette.h"
#include "partners/partners/EtichetteAziendeUi.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPaths.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

IMPLEMENT_DYNCREATE(CDlgListaEtichetteAziende, CDorvoListEditableDialog)

namespace {

// The last print run of this workstation whose rows may still be on the sheet (a preview reads
// them later), with the database it was made in: the next run there removes them.
struct SUltimaStampa {
    QString base;
    long id = 0;
};
// One value for the whole process, shared by every instance of the dialog. It lives in memory
// only, so after a restart no previous run is known.
SUltimaStampa g_ultimaStampa;

QString nomeBase(const CDatabase* database) {
    // Host, port and path together name the database, so the same path on two servers gives two
    // different names.
    const CDatabaseParams& p = database->Params();
    return QStringLiteral("%1:%2:%3").arg(p.host).arg(p.port).arg(p.path);
}

// The previous run of this workstation in this database, 0 for none.
long stampaPrecedente(const CDatabase* database) {
    // A run made in another database counts as none, because its number could name unrelated rows
    // here.
    return g_ultimaStampa.base == nomeBase(database) ? g_ultimaStampa.id : 0;
}

// Removes the rows of a print run once the report has read them; a failure leaves them to the
// next run of this workstation.
void scartaStampa(CDatabase* database, long idStampa) {
    try {
        database->BeginTrans();
        database->ExecuteSQL(QStringLiteral("DELETE FROM STAMPA_ETICHETTA_AZIENDA WHERE ID_STAMPA = ?"),
                             {static_cast<qlonglong>(idStampa)});
        database->CommitTrans();
        // Forgotten only after the commit: when the delete fails the number stays, and the next
        // print hands it to the stored procedure. The comparison keeps a different remembered run
        // untouched.
        if (stampaPrecedente(database) == idStampa)
            g_ultimaStampa = SUltimaStampa();
    } catch (const CDBException&) {
        database->Rollback();
    }
}

QString numeroEtichetta(long n) {
    // Four digits are a minimum, not a limit: 7 becomes 0007, while 12345 stays as it is.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Whether the label is still stored as the list shows it: that number for that site.
bool esisteEtichetta(CDatabase* database, long numeroEtichetta, long idSede) {
    CODBCRecordset set(database);
    // The values are bound in the order of the question marks. Number and site are tested together
    // because a deletion renumbers the labels: number 5 may still exist but belong to another site
    // by now.
    set.setFilterParams({qlonglong(numeroEtichetta), qlonglong(idSede)});
    set.Open("SELECT COUNT(*) AS N FROM ETICHETTA_AZIENDA WHERE NUMERO = ? AND ID_SEDE = ?",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const bool esiste = !set.IsEOF() && set.GetLong("N") == 1;
    set.Close();
    return esiste;
}

} // namespace

CDlgListaEtichetteAziende::CDlgListaEtichetteAziende(QWidget* parent, CDatabase* database)
    : CDorvoListEditableDialog(QStringLiteral("Gestione etichette aziende"), parent, database) {
    setWindowTitle(QStringLiteral("Gestione etichette aziende"));
    // A work list: OK closes it (the caller may set another operation before the run).
    SetOperation(eOperationList);
    // "Elimina" opens its menu without a selection too ("delete all").
    SetCommandsNeedRow(false);
    m_bMouseGestures = false;
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    m_List.SetAddable(false);
    m_List.SetDeletable(false);
    // No band of in-place commands: its "Aggiungi [F2]" and "Elimina [F6]" would stand beside
    // the window's own insert and delete (the list adds and deletes nothing itself).
    m_List.ShowEditableHeader(false);
    m_List.SetNavigable(true);
    m_List.SetEdit(true);
    layout->addWidget(&m_List, 1);
    m_labelNota =
        new QLabel(QStringLiteral("NB: la stampa dell'etichette sarà effettuata seguendo l'ordinamento "
                                  "crescente della colonna \"N° etichetta\""),
                   this);
    layout->addWidget(m_labelNota);
    ButtonRows::AddOkCancel(this, layout);
    resize(760, 520);
}

CDlgListaEtichetteAziende::~CDlgListaEtichetteAziende() = default;

void CDlgListaEtichetteAziende::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColNumero, QStringLiteral("N° etichetta"), 80,
                                          LVCFMT_CENTER, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, eColRagioneSociale, QStringLiteral("Ragione sociale"), 250,
                                          LVCFMT_LEFT, T::eText);
    // The address is the only column given an editor, a combo; OnListEndLabelEdit ignores the
    // others.
    CDorvoListWindowSupport::InsertColumn(m_List, eColIndirizzo, QStringLiteral("Indirizzo"), 360,
                                          LVCFMT_LEFT, T::eText, T::eEditCombo);
    // This class overrides neither update nor view, and an address is changed in its cell, so both
    // buttons are switched off. Either pointer may be null.
    for (QAbstractButton* button : {m_btnUpdate, m_btnView})
        if (button)
            button->setEnabled(false);
}

void CDlgListaEtichetteAziende::GestisciElementoLista(int row, const CEtichettaAziendaSedeCompletaSet& set,
                                                      bool insert) {
    // When inserting, row is only the wanted position and is replaced by the index the list
    // returns, which the calls below need.
    if (insert)
        row = m_List.InsertItem(row, numeroEtichetta(set.m_NUMERO));
    else
        m_List.SetItemText(row, eColNumero, numeroEtichetta(set.m_NUMERO));
    m_List.SetItemData(row, eColNumero, static_cast<DWORD>(set.m_NUMERO));
    // Fills both site columns. Deleting and editing later read the site's key back from the data
    // of the address column.
    EtichetteAziendeUi::MostraSede(m_List, row, eColRagioneSociale, eColIndirizzo, set, set.m_ID_SEDE);
}

void CDlgListaEtichetteAziende::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CEtichettaAziendaSedeCompletaSet set(GetDatabase());
        // The rows are appended as they are read, so this order is the one they first stand in.
        set.m_strSort = QStringLiteral("NUMERO");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), set, true);
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        // Leaves before the sorting; the rows read up to the error stay in the list.
        return;
    }
    // A reload keeps the sort already in force; the first load sorts by label number.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SortColumn(eColNumero, 1, TRUE);
}

void CDlgListaEtichetteAziende::OnEventNew() {
    CDlgEtichetteAziende selezione(this, GetDatabase());
    if (selezione.DoModal() != IDOK)
        return;
    // The selection window only hands over the checked sites; numbering and writing happen in
    // InserisciSedi, which also reports errors, so its result is not needed here.
    InserisciSedi(selezione.GetCheckedId());
}

bool CDlgListaEtichetteAziende::InTransazione(const std::function<void(CDatabase*)>& scrivi) {
    CDatabase* database = GetDatabase();
    try {
        database->BeginTrans();
        // The callback may throw a CDBException of its own to give up, as EliminaSelezionati does
        // for a missing label; everything it wrote before is then undone.
        scrivi(database);
        database->CommitTrans();
        return true;
    } catch (const CDBException& e) {
        // The rollback comes before the message, so that the transaction is not held open while
        // the user reads it. The reload after it brings the display back to what is stored.
        database->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        OnEventLoad();
        return false;
    }
}

bool CDlgListaEtichetteAziende::InserisciSedi(const QList<DWORD>& sedi) {
    CWaitCursor wait;
    const bool riuscito = InTransazione([&sedi](CDatabase* database) {
        // Ends the reading below as the highest stored number. With an empty table it stays 0, so
        // the first label gets 1.
        long prossimo = 0;
        QSet<long> presenti;
        {
            // Highest number and known sites are read in the same transaction as the inserts, and
            // the inner block ends the recordset before the first of them.
            CODBCRecordset set(database);
            set.Open("SELECT NUMERO, ID_SEDE FROM ETICHETTA_AZIENDA", CRecordset::forwardOnly,
                     CRecordset::readOnly | CRecordset::executeDirect);
            for (; !set.IsEOF(); set.MoveNext()) {
                prossimo = std::max(prossimo, set.GetLong("NUMERO"));
                presenti.insert(set.GetLong("ID_SEDE"));
            }
            set.Close();
        }
        // With labels 1 to 3 stored for sites 10, 11 and 12, the input 11, 20, 20, 21 skips 11,
        // gives 20 the number 4, skips the second 20 and gives 21 the number 5. The number grows
        // only for a site really inserted, so no gap arises.
        for (DWORD sede : sedi) {
            const long id = static_cast<long>(sede);
            if (presenti.contains(id))
                continue;
            // Noted at once, so that a site given twice in the input gets one label.
            presenti.insert(id);
            database->ExecuteSQL(
                QStringLiteral("INSERT INTO ETICHETTA_AZIENDA (NUMERO, ID_SEDE) VALUES (?, ?)"),
                {qlonglong(++prossimo), qlonglong(id)});
        }
    });
    // Only success needs a reload here; after a failure InTransazione has already done it.
    if (riuscito)
        OnEventLoad();
    return riuscito;
}

void CDlgListaEtichetteAziende::OnEventDelete() {
    QMenu menu(QStringLiteral("Elimina etichette"), this);
    QAction* selezionati = menu.addAction(QStringLiteral("Elimina gli elementi &selezionati"));
    QAction* tutti = menu.addAction(QStringLiteral("Elimina &tutti gli elementi"));
    menu.addAction(QStringLiteral("&Chiudi menù"));
    // The menu opens under the delete button, or at the lower edge of the list when there is no
    // such button.
    QWidget* anchor = m_btnDelete ? static_cast<QWidget*>(m_btnDelete) : static_cast<QWidget*>(&m_List);
    // The result is null when the menu is dismissed. That and the close entry match neither branch
    // below, so nothing is deleted.
    QAction* scelta = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (scelta == selezionati)
        EliminaSelezionati();
    else if (scelta == tutti)
        EliminaTutti();
}

void CDlgListaEtichetteAziende::EliminaSelezionati() {
    QList<int> righe;
    // Starts from -1 to include row 0, and continues from each hit until no selected row is left.
    for (int row = m_List.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_List.GetNextItem(row, LVNI_SELECTED))
        righe << row;
    if (righe.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima le etichette da eliminare"), MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare le etichette selezionate?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Highest number first, so that each number still names its label when its turn comes.
    QList<QPair<long, long>> etichette; // number, site
    // Both keys are copied before anything is written, so the transaction works on these pairs and
    // not on the list, which a failure reloads.
    for (int row : righe)
        etichette << qMakePair(static_cast<long>(m_List.GetItemData(row, eColNumero)),
                               static_cast<long>(m_List.GetItemData(row, eColIndirizzo)));
    // Pairs compare by number first. Deleting 2 and 5 out of 6 labels takes 5 first, and 2 is
    // still 2 afterwards; the other way round the old 5 would already be 4 and fail the check
    // below.
    std::sort(etichette.begin(), etichette.end(), std::greater<QPair<long, long>>());
    QList<long> numeri;
    for (const auto& etichetta : etichette)
        numeri << etichetta.first;
    CWaitCursor wait;
    const bool riuscito = InTransazione([&etichette](CDatabase* database) {
        for (const auto& [n, sede] : etichette) {
            // One missing label cancels the whole deletion: the exception ends in InTransazione,
            // which also brings back the labels removed earlier in this loop.
            if (!esisteEtichetta(database, n, sede))
                throw CDBException(
                    -1, QStringLiteral("L'etichetta %1 non esiste più nella base dati.").arg(numeroEtichetta(n)));
            // The database moves the labels above it down (trigger TRIAD_ETICHETTA_AZIENDA).
            database->ExecuteSQL(QStringLiteral("DELETE FROM ETICHETTA_AZIENDA WHERE ID_SEDE = ?"),
                                 {qlonglong(sede)});
        }
    });
    // The error has been shown and the list reloaded, so the row indexes in righe no longer apply.
    if (!riuscito)
        return;
    // The display follows the stored numbers at once.
    m_List.SetRedraw(false);
    // Highest row first, because each removal shifts the rows below it. Row order can differ from
    // number order when the list is sorted by another column, hence this second sort.
    std::sort(righe.begin(), righe.end(), std::greater<int>());
    for (int row : righe)
        m_List.DeleteItem(row);
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        // Repeats on screen what the trigger did in the table: each number drops by the count of
        // deleted numbers below it. With 2 and 5 deleted out of 1 to 6, 3 becomes 2, 4 becomes 3
        // and 6 becomes 4. The remaining labels keep their relative order, so a sort by number
        // still holds.
        const long vecchio = static_cast<long>(m_List.GetItemData(row, eColNumero));
        const long nuovo = vecchio - std::count_if(numeri.cbegin(), numeri.cend(),
                                                   [vecchio](long n) { return n < vecchio; });
        m_List.SetItemText(row, eColNumero, numeroEtichetta(nuovo));
        // The data word must change along with the text, since the next edit or deletion looks the
        // label up by it.
        m_List.SetItemData(row, eColNumero, static_cast<DWORD>(nuovo));
    }
    m_List.SetRedraw(true);
}

void CDlgListaEtichetteAziende::EliminaTutti() {
    if (m_List.GetItemCount() == 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare tutte le etichette?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The rows leave the screen only after the commit; on an error InTransazione has reloaded them
    // instead.
    if (InTransazione([](CDatabase* database) {
            // From the last number down, so that the trigger finds no label above the deleted one
            // to move.
            database->ExecuteSQL(QStringLiteral("DELETE FROM ETICHETTA_AZIENDA ORDER BY NUMERO DESC"));
        }))
        m_List.DeleteAllItems();
}

int CDlgListaEtichetteAziende::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // The helper prepares the address editor, and its answer is returned unchanged.
    return EtichetteAziendeUi::IniziaModificaIndirizzo(this, GetDatabase(), m_List, info, eColRagioneSociale,
                                                       eColIndirizzo);
}

int CDlgListaEtichetteAziende::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // Without a text there is nothing to store. Each path that writes nothing returns 0; 1 is
    // returned only after the update.
    if (!info.item.pszText || info.item.iSubItem != eColIndirizzo)
        return 0;
    const int row = info.item.iItem;
    if (*info.item.pszText == m_List.GetItemText(row, eColIndirizzo))
        return 0;
    const long n = static_cast<long>(m_List.GetItemData(row, eColNumero));
    // The row still holds the old site at this point; the newly chosen one comes in
    // info.item.lParam.
    const long sede = static_cast<long>(m_List.GetItemData(row, eColIndirizzo));
    try {
        // Checked first because an UPDATE that matches no row raises no error, and the list would
        // then show a change that was never stored.
        if (!esisteEtichetta(GetDatabase(), n, sede)) {
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella base dati."),
                MB_ICONEXCLAMATION);
            return 0;
        }
        // The label keeps its number and only changes site, so no renumbering is needed.
        GetDatabase()->ExecuteSQL(
            QStringLiteral("UPDATE ETICHETTA_AZIENDA SET ID_SEDE = ? WHERE ID_SEDE = ?"),
            {qlonglong(static_cast<long>(info.item.lParam)), qlonglong(sede)});
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    return 1;
}

std::unique_ptr<CDC> CDlgListaEtichetteAziende::SelezionaStampante(CDorvoReportEx& report) {
    return report.SelectPrinter(false, 0, this);
}

bool CDlgListaEtichetteAziende::StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini) {
    return report.PrintDirect(dc, usaMargini);
}

void CDlgListaEtichetteAziende::OnEventPrint() {
    if (m_List.GetItemCount() == 0)
        return;
    CDlgStampaEtichette opzioni(this, GetDatabase());
    opzioni.SetQuantitaEtichette(m_List.GetItemCount());
    opzioni.SetCategoria(QStringLiteral("etichette_azienda"));
    opzioni.SetAbilitaIntestazione(false);
    if (opzioni.DoModal() != IDOK)
        return;

    CDatabase* database = GetDatabase();
    QString report;
    QString percorso;
    bool trovato = false;
    try {
        CODBCRecordset set(database);
        set.addFilterParam(static_cast<qlonglong>(opzioni.GetNumeroReport()));
        set.Open("SELECT REPORT, PERCORSO FROM INFO_STAMPA WHERE NUMERO = ?", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        // trovato tells a missing template record from one whose fields are empty.
        if (!set.IsEOF()) {
            trovato = true;
            report = set.GetString("REPORT");
            percorso = set.GetString("PERCORSO");
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    if (!trovato) {
        AfxMessageBox(QStringLiteral("Modello di stampa inesistente"), MB_ICONEXCLAMATION);
        return;
    }
    // The template must lie inside the report folder (checked before the sheet is made).
    const QString path = ReportPaths::JoinChecked(ReportPaths::ReportFolder(), report);
    // An empty path means the template was refused. A preview goes on regardless, as its request
    // carries the report number and the run, not this path.
    if (!opzioni.GetAnteprima() && path.isEmpty()) {
        AfxMessageBox(QStringLiteral("Il modello di stampa \"%1\" non si trova nella cartella delle stampe")
                          .arg(report),
                      MB_ICONEXCLAMATION);
        return;
    }

    // The run's own rows: the report reads only them, so that two workstations printing at
    // once never mix their labels.
    long idStampa = 0;
    try {
        // The call is opened like a query but creates rows, so it needs a commit of its own before
        // the report reads them.
        database->BeginTrans();
        CODBCRecordset set(database);
        // The parameters follow the order of the question marks. The first is passed one lower
        // than entered, so 1 becomes 0; the third is the earlier run to clear away, or 0.
        set.addFilterParam(opzioni.GetStampaDalNumero() - 1);
        set.addFilterParam(opzioni.GetNumeroCopie());
        set.addFilterParam(static_cast<qlonglong>(stampaPrecedente(database)));
        set.Open("{call GENERA_STAMPA_ETICHETTA_AZIENDA(?,?,?)}", CRecordset::forwardOnly, CRecordset::readOnly);
        // If the procedure returns no row the number stays 0, the same value stampaPrecedente uses
        // for no run.
        if (!set.IsEOF())
            idStampa = set.GetLong("ID_STAMPA");
        set.Close();
        database->CommitTrans();
    } catch (const CDBException& e) {
        database->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // Remembered after the commit and before both ways out: a preview leaves its rows behind, and
    // so does a failed scartaStampa.
    g_ultimaStampa = {nomeBase(database), idStampa};

    if (opzioni.GetAnteprima()) {
        // The preview reads the run later: its rows stay until the next run.
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(13),
                                    static_cast<CDorvoRequest::eOperation>(55),
                                    DWORD(opzioni.GetNumeroReport()), DWORD(idStampa), QString());
        CDorvoRequestEvent::Post(&request);
        EndDialog(IDOK);
        return;
    }
    // Stampa has no result: the run's rows are discarded whether it printed, failed or the user
    // chose no printer.
    Stampa(path, percorso, idStampa, opzioni);
    scartaStampa(database, idStampa);
}

void CDlgListaEtichetteAziende::Stampa(const QString& path, const QString& percorso, long idStampa,
                                       const CDlgStampaEtichette& opzioni) {
    CDorvoReportEx stampa;
    CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
    // Without a connection the parameter is still set, to an empty string.
    stampa.SetParam(QStringLiteral("p_dsn"),
                    connection ? connection->GetDefaultDSNString(QString()) : QString());
    // This number is what limits the report to the rows of this run.
    stampa.SetParam(QStringLiteral("p_id_stampa"), QString::number(idStampa));
    stampa.SetParam(QStringLiteral("p_printfirstrow"),
                    opzioni.GetStampaPrimaRiga() ? QStringLiteral("yes") : QStringLiteral("no"));
    stampa.SetParam(QStringLiteral("p_printlastrow"),
                    opzioni.GetStampaUltimaRiga() ? QStringLiteral("yes") : QStringLiteral("no"));
    if (!stampa.CreateReport(path))
        return; // the engine named the file, line and column
    // The printer is chosen after the report is created and before Finalize, which needs its
    // device context. dc owns that context until this method returns, so the raw pointers passed
    // on stay valid through the printing.
    std::unique_ptr<CDC> dc = SelezionaStampante(stampa);
    if (!dc)
        return; // the user chose no printer
    // The same margin choice goes to Finalize and later to StampaDiretta, so that layout and
    // output agree.
    if (!stampa.Finalize(dc.get(), opzioni.GetUsaMarginiStampante())) {
        AfxMessageBox(QStringLiteral("Impossibile preparare la stampa delle etichette"), MB_ICONEXCLAMATION);
        return;
    }
    stampa.SetTitle(percorso);
    stampa.SetPrintCaption(0);
    StampaDiretta(stampa, dc.get(), opzioni.GetUsaMarginiStampante());
}
