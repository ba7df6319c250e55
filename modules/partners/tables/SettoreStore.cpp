/*
 * Deletes sectors and subsectors after checking what still refers to them, and fills the list that
 * shows the sectors. Both kinds go through one routine, which looks for users, deletes in a
 * transaction, and on a database error looks for users again to explain the failure. The lookups
 * collect text lines and a total, then cut them to the caller's maximum. Lists keep each record's
 * id as the data of column 0, which is where the row deletion reads it back.
 */
#include "partners/tables/SettoreStore.h"

#include "controls/CDorvoListCtrl.h"
#include "core/CAziendaSet.h"
#include "core/CSettoreSet.h"
#include "core/CSottosettoreSet.h"
#include "dblib/CProcedureId.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QStringList>

namespace SettoreStore {

namespace {

// One line per partner the filter binds to the id: "il soggetto <id> - <name>".
void Soggetti(CDatabase* database, const QString& filter, long id, QStringList& out, int& total) {
    // The filter must hold exactly one "?", which takes the id. Lines are appended to what the
    // caller has already gathered, and total grows with them.
    CAziendaSet rs(database);
    rs.m_strFilter = filter;
    rs.addFilterParam(qlonglong(id));
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ++total;
        out << QStringLiteral("il soggetto %1 - %2").arg(rs.m_ID).arg(rs.m_RAGIONESOCIALE);
    }
}

// With 12 lines and a maximum of 10 it keeps the first 10 and adds "... e altri 2"; with 10 or
// fewer the lines come back as they are.
QStringList Limita(QStringList lines, int total, int max) {
    if (lines.size() > max) {
        lines = lines.mid(0, max);
        lines << QStringLiteral("... e altri %1").arg(total - max);
    }
    return lines;
}

// Deletes the record when it still exists.
template <class TSet> void DeleteById(CDatabase* database, long id) {
    // A record that is already gone is no error: nothing is deleted, the transaction still commits
    // and Elimina returns true.
    TSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open();
    if (!rs.IsEOF())
        rs.Delete();
}

enum class EKind { Settore, Sottosettore };

bool Elimina(QWidget* owner, CDatabase* database, long id, EKind kind) {
    const bool settore = kind == EKind::Settore;
    // Kept as a lambda because it runs twice: before the deletion, and again when the deletion
    // fails.
    auto utilizzatori = [&] {
        return settore ? UtilizzatoriSettore(database, id) : UtilizzatoriSottosettore(database, id);
    };
    auto rifiuta = [&](const QStringList& users) {
        MessageBoxRequest request;
        request.text =
            QStringLiteral("ATTENZIONE!\n\n%1 non può essere eliminato perché è utilizzato da:\n%2")
                .arg(settore ? QStringLiteral("Il settore") : QStringLiteral("Il sottosettore"),
                     users.join('\n'));
        request.type = MB_OK | MB_ICONEXCLAMATION;
        request.parent = owner;
        CMessageBoxService::Show(request);
    };
    try {
        const QStringList users = utilizzatori();
        if (!users.isEmpty()) {
            rifiuta(users);
            return false;
        }
        // Stands outside the inner try, so a failure to begin goes straight to the outer handler
        // without a rollback.
        database->BeginTrans();
        try {
            if (settore)
                DeleteById<CSettoreSet>(database, id);
            else
                DeleteById<CSottosettoreSet>(database, id);
            database->CommitTrans();
            return true;
        } catch (const CDBException&) {
            // Rolled back before the error travels on, so the second lookup for users runs outside
            // the failed transaction.
            database->Rollback();
            throw;
        }
    } catch (const CDBException& e) {
        // A user added meanwhile by another workstation: named like any other.
        QStringList users;
        // A failure of this second lookup is dropped on purpose: users stays empty and the first
        // error, the one that matters to the user, is shown instead.
        try {
            users = utilizzatori();
        } catch (const CDBException&) {
        }
        if (!users.isEmpty())
            rifiuta(users);
        else
            DbErrorBox::ShowText(owner, e);
        return false;
    }
}

} // namespace

long NuovoId(CDatabase* database) {
    CProcedureId id(database);
    // The generated key is copied out before the procedure is closed.
    id.Open(QStringLiteral("GET_ID_STATO_ORDINE"));
    const long value = id.m_ID;
    id.Close();
    return value;
}

QString NonPresente(const QString& what) {
    // Only the first letter is raised, since the subject opens the sentence: "il settore" becomes
    // "Il settore".
    QString subject = what;
    if (!subject.isEmpty())
        subject[0] = subject[0].toUpper();
    return QStringLiteral(
               "ATTENZIONE!\n\n%1 che si sta tentando di modificare non è più presente nella base dati")
        .arg(subject);
}

QStringList UtilizzatoriSettore(CDatabase* database, long id, int max) {
    QStringList lines;
    int total = 0;
    // Subsectors come first and partners after them, in one list with one total, so the maximum
    // applies to both together: 8 subsectors and 5 partners give ten lines and "... e altri 3".
    CSottosettoreSet rs(database);
    rs.m_strFilter = QStringLiteral("IDSETTORE = ?");
    rs.addFilterParam(qlonglong(id));
    rs.m_strSort = QStringLiteral("NOME, ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ++total;
        lines << QStringLiteral("il sottosettore %1").arg(rs.m_NOME);
    }
    rs.Close();
    // Partners refer to a subsector, not to the sector, hence the subquery through SOTTOSETTORE.
    Soggetti(database,
             QStringLiteral("IDSOTTOSETTORE IN (SELECT SS.ID FROM SOTTOSETTORE SS WHERE SS.IDSETTORE = ?)"),
             id, lines, total);
    return Limita(lines, total, max);
}

QStringList UtilizzatoriSottosettore(CDatabase* database, long id, int max) {
    QStringList lines;
    int total = 0;
    Soggetti(database, QStringLiteral("IDSOTTOSETTORE = ?"), id, lines, total);
    return Limita(lines, total, max);
}

bool EliminaSettore(QWidget* owner, CDatabase* database, long id) {
    return Elimina(owner, database, id, EKind::Settore);
}

bool EliminaSottosettore(QWidget* owner, CDatabase* database, long id) {
    return Elimina(owner, database, id, EKind::Sottosettore);
}

bool EliminaRiga(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int row, const QString& domanda,
                 bool (*elimina)(QWidget*, CDatabase*, long)) {
    MessageBoxRequest request;
    request.text = domanda;
    request.type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    request.parent = owner;
    // The order matters: the deletion runs only after a Yes, and the row leaves the list only
    // after the deletion has returned true.
    if (CMessageBoxService::Show(request) != IDYES ||
        !elimina(owner, database, long(list.GetItemData(row, 0))))
        return false;
    list.DeleteItem(row);
    return true;
}

void RigaSettore(CDorvoListCtrl& list, int row, const CSettoreSet& rs, bool insert) {
    // The index InsertItem returns replaces the requested one, so the id is stored on the row that
    // was really created.
    if (insert)
        row = list.InsertItem(row, rs.m_NOME);
    else
        list.SetItemText(row, 0, rs.m_NOME);
    list.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CaricaSettori(QWidget* owner, CDatabase* database, CDorvoListCtrl& list) {
    CWaitCursor wait;
    // Emptied before reading, so a database error halfway leaves the rows read up to then.
    list.DeleteAllItems();
    try {
        CSettoreSet rs(database);
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            RigaSettore(list, list.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
    }
}

} // namespace SettoreStore
