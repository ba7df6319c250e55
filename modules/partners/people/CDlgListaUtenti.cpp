/*
 * Shows the program's users one per row and runs insert, modify, view and delete from the list.
 * Rows are written by one GestisciElementoLista, either while the whole view is read or for a
 * single id after the form closes, so a changed user needs no full reload. The user's id travels
 * as item data of the username cell, and the commands on a selected row start from it. Reading
 * goes through CC_REAL_USER, while deletion works on CC_USER inside a transaction that keeps the
 * last active user.
 */
#include "partners/people/CDlgListaUtenti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/people/CDlgUtente.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaUtenti, CDorvoListDialog)

namespace {

// The values are the list's column indexes. The eUsername cell also carries the user's id, so its
// item data must stay in step with the row.
enum EUserColumn { eUsername, eUtente, eTipo, eAttivo };

// Every column of CC_REAL_USER but the password.
const char kSelect[] =
    "SELECT ID, ID_REFERENCE, USERNAME, USER_TYPE, STATUS, SURNAME, NAME, COMPANY FROM CC_REAL_USER";

} // namespace

CDlgListaUtenti::CDlgListaUtenti() : CDorvoListDialog(IDD, nullptr, nullptr) {
    Build();
}

CDlgListaUtenti::CDlgListaUtenti(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    Build();
}

CDlgListaUtenti::~CDlgListaUtenti() = default;

void CDlgListaUtenti::Build() {
    setWindowTitle(QStringLiteral("utente/utenti/un"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaUtenti::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, eUsername, QStringLiteral("Nome utente"), 120, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eUtente, QStringLiteral("Utente"), 300, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eTipo, QStringLiteral("Tipo"), 150, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eAttivo, QStringLiteral("Attivo"), 60, LVCFMT_CENTER,
                                          CDorvoListColumnInfo::eText);
}

// A negative id leaves the filter unset and reads all the users; from 0 up the id is bound as a
// parameter and only that user is read.
void CDlgListaUtenti::OpenUsers(CODBCRecordset& set, long id) {
    if (id >= 0) {
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
    }
    set.m_strSort = QStringLiteral("USERNAME");
    set.Open(kSelect, CRecordset::forwardOnly, CRecordset::readOnly);
}

void CDlgListaUtenti::OnEventLoad() {
    CWaitCursor wait;
    // Emptied first, so that loading again does not double the rows. If the read fails midway, the
    // message is shown and the rows read so far stay.
    m_List.DeleteAllItems();
    try {
        CODBCRecordset set(GetDatabase());
        OpenUsers(set, -1);
        for (; !set.IsEOF(); set.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), set, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_List.SetSortedColumn(eUsername, 1);
}

// When inserting, the index returned by InsertItem replaces the one asked for, so the remaining
// cells land on the row the list really made.
void CDlgListaUtenti::GestisciElementoLista(int row, CODBCRecordset& set, bool insert) {
    const QString username = set.GetString("USERNAME");
    if (insert)
        row = m_List.InsertItem(row, username);
    else
        m_List.SetItemText(row, eUsername, username);
    m_List.SetItemData(row, eUsername, DWORD(set.GetLong("ID")));
    const QString company = set.GetString("COMPANY");
    // A company name wins; without one the cell joins the two names, so SURNAME "A" and NAME "B"
    // show "A B".
    m_List.SetItemText(row, eUtente,
                       company.isEmpty() ? set.GetString("SURNAME") + QLatin1Char(' ') + set.GetString("NAME")
                                         : company);
    const QString type = set.GetString("USER_TYPE");
    // "AZI" shows "Soggetto" and "PER" shows "Persona"; any other code, an empty one included,
    // falls through to "Collaboratore".
    m_List.SetItemText(row, eTipo,
                       type == QLatin1String("AZI")   ? USER_TYPE_AZIENDA
                       : type == QLatin1String("PER") ? USER_TYPE_PERSONA
                                                      : USER_TYPE_COLLABORATORE);
    m_List.SetItemText(row, eAttivo, set.GetString("STATUS"));
}

// Database errors are not caught here: the callers wrap the call and show the message.
bool CDlgListaUtenti::GestisciElementoLista(int row, long id, bool insert) {
    CODBCRecordset set(GetDatabase());
    OpenUsers(set, id);
    if (set.IsEOF())
        return false;
    GestisciElementoLista(row, set, insert);
    return true;
}

void CDlgListaUtenti::ShowRow(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// The callers take a negative result as nothing to refresh; OnEventView ignores it, since viewing
// changes no row.
long CDlgListaUtenti::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgUtente form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetID(id);
    return form.DoModal() == IDOK ? form.GetID() : -1;
}

// The new user is read back from the view instead of copied from the form, so its cells are built
// like those of a loaded row. It goes to the top of the list.
void CDlgListaUtenti::OnEventNew() {
    const long id = RunForm(eOperationInsert, -1);
    if (id < 0)
        return;
    try {
        if (GestisciElementoLista(0, id, true))
            ShowRow(0);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaUtenti::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = RunForm(eOperationModify, long(m_List.GetItemData(row, eUsername)));
    if (id < 0)
        return;
    try {
        GestisciElementoLista(row, id, false);
        ShowRow(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaUtenti::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        RunForm(eOperationView, long(m_List.GetItemData(row, eUsername)));
}

void CDlgListaUtenti::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'utente selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const qlonglong id = qlonglong(m_List.GetItemData(row, eUsername));
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        CODBCRecordset set(db);
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({id});
        // The status is read again from the table, because the one in the list may have been
        // changed by another window since loading.
        set.Open("SELECT STATUS FROM CC_USER", CRecordset::forwardOnly, CRecordset::readOnly);
        const bool esiste = !set.IsEOF();
        const bool attivo = esiste && set.GetString(0) == QLatin1String("A");
        set.Close();
        // Only an active user can be the last active one, so an inactive or vanished user skips
        // this check.
        if (attivo && CDlgUtente::UltimoUtenteAttivo(db, long(id))) {
            // Rolled back before the message, so that no transaction stays open while the user
            // reads it.
            db->Rollback();
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nQuesto è l'ultimo utente attivo: se fosse eliminato "
                                         "nessuno potrebbe più accedere al programma."),
                          MB_ICONEXCLAMATION);
            return;
        }
        // When the user is already gone no DELETE is sent, and the row still leaves the list
        // below.
        if (esiste)
            db->ExecuteSQL(QStringLiteral("DELETE FROM CC_USER WHERE ID = ?"), {id});
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e);
        return;
    }
    // A user another window deleted already is gone all the same.
    m_List.DeleteItem(row);
}
