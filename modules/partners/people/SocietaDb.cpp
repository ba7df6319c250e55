/*
 * Hands out codes for companies and sites and tells what prevents their deletion. CodiceProposto
 * gives the code to show, and PrendiCodice later takes the final one, keeping the sequence level
 * with the stored rows. For a deletion, RiferimentiSocieta or RiferimentiSedeSocieta lists the
 * uses as text, and Eliminabile turns a text that is not empty into a warning and a refusal.
 * Scalar carries the queries of this code, except the search through foreign keys, which
 * RecordReferences does.
 */
#include "partners/people/SocietaDb.h"

#include "partners/people/RecordReferences.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

#include <QStringList>
#include <algorithm>

namespace SocietaDb {

long long Scalar(CDatabase* db, const QString& sql, const QVariantList& params, long long missing) {
    CODBCRecordset rs(db);
    rs.setFilterParams(params);
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    if (rs.IsEOF())
        return missing;
    const QString value = rs.GetString(0);
    // A NULL, such as MAX(ID) of an empty table, is read as an empty text and counts as missing,
    // like a result without rows.
    return value.isEmpty() ? missing : value.toLongLong();
}

namespace {

// Step 0 reads the sequence and step 1 takes the next value. A step taken stays taken even if the
// transaction is rolled back.
long long Sequenza(CDatabase* db, const QString& sequence, long long step) {
    // The sequence's name is ours and the step a number: neither comes from the user.
    return Scalar(db, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(sequence).arg(step));
}

long long MassimoCodice(CDatabase* db, const QString& table) {
    return Scalar(db, QStringLiteral("SELECT MAX(ID) FROM %1").arg(table), {}, 0);
}

bool Usato(CDatabase* db, const QString& table, long key) {
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(table), {qlonglong(key)},
                  0) > 0;
}

// Moves the sequence forward to `value` when it stands below it.
void Raggiungi(CDatabase* db, const QString& sequence, long long value) {
    const long long current = Sequenza(db, sequence, 0);
    if (current < value)
        Sequenza(db, sequence, value - current);
}

// One kind of use: the word shown to the user and a query that counts the rows. Every "?" in the
// query must stand for the record's id.
struct SRiferimento {
    const char* label;
    const char* sql;
};

QString Riferimenti(CDatabase* db, const SRiferimento* begin, const SRiferimento* end, long id) {
    QStringList found;
    for (const SRiferimento* r = begin; r != end; ++r) {
        const QString sql = QString::fromLatin1(r->sql);
        QVariantList params;
        // Binds the id once for each "?", as the sites' document query has two.
        for (int i = sql.count(QLatin1Char('?')); i > 0; --i)
            params << qlonglong(id);
        const long long n = Scalar(db, sql, params, 0);
        if (n > 0)
            found << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r->label)).arg(n);
    }
    // Gives for example "documenti (3), utenti (1)"; kinds with a count of 0 are left out.
    return found.join(QStringLiteral(", "));
}

// Beyond documents, collaborators and users: any other table whose rows keep the record.
QString Altre(CDatabase* db, const QString& found, const QString& table, long id) {
    // The foreign keys are searched only when the counted kinds found nothing, so the text names
    // either those kinds or a single table.
    if (!found.isEmpty())
        return found;
    const QString other = RecordReferences::UsedBy(db, table, id);
    return other.isEmpty() ? QString() : QStringLiteral("tabella %1").arg(other);
}

} // namespace

// With the sequence at 7 and the highest ID at 9 it proposes 10. Nothing is reserved, so two users
// may see the same proposal.
long CodiceProposto(CDatabase* db, const QString& table, const QString& sequence) {
    return long(std::max(Sequenza(db, sequence, 0), MassimoCodice(db, table)) + 1);
}

bool PrendiCodice(CDatabase* db, const QString& table, const QString& sequence, long proposed, long typed,
                  const QString& entity, long& key, QString& error) {
    // Only a code that differs from the proposal is taken as typed. An unchanged proposal goes
    // through the sequence below, so the final key can be higher than the one shown if another
    // user saved in between.
    if (typed > 0 && typed != proposed) {
        if (Usato(db, table, typed)) {
            error = QStringLiteral(
                        "ATTENZIONE!\n\nIl codice %1 è già usato da un'altra %2.\nSpecificarne un altro.")
                        .arg(typed)
                        .arg(entity);
            return false;
        }
        // A typed 20 moves a sequence at 7 up to 20, so the next key is 21; a typed code below the
        // sequence leaves it alone.
        Raggiungi(db, sequence, typed);
        key = typed;
        return true;
    }
    // Rows stored with keys of their own may stand ahead of the sequence.
    Raggiungi(db, sequence, MassimoCodice(db, table));
    // With the sequence at 7 and the highest ID at 9, the line above moves it to 9 and this step
    // returns 10.
    key = long(Sequenza(db, sequence, 1));
    return true;
}

// Collaborators are reached through the company's sites and users through their collaborators, so
// the same person can count under both.
QString RiferimentiSocieta(CDatabase* db, long id) {
    static const SRiferimento uses[] = {
        {"documenti", "SELECT COUNT(*) FROM DOCUMENTO WHERE ID_SOCIETA = ?"},
        {"collaboratori",
         "SELECT COUNT(*) FROM COLLABORATORE C JOIN SEDE_SOCIETA S ON S.ID = C.IDSEDESOCIETA "
         "WHERE S.IDSOCIETA = ?"},
        {"utenti",
         "SELECT COUNT(*) FROM CC_USER U JOIN COLLABORATORE C ON C.ID = U.ID_REFERENCE "
         "JOIN SEDE_SOCIETA S ON S.ID = C.IDSEDESOCIETA WHERE U.USER_TYPE = 'COL' AND S.IDSOCIETA = ?"},
    };
    return Altre(db, Riferimenti(db, std::begin(uses), std::end(uses), id), QStringLiteral("SOCIETA"), id);
}

// A document counts once even when the site is both its own site and its deposit.
QString RiferimentiSedeSocieta(CDatabase* db, long id) {
    static const SRiferimento uses[] = {
        {"documenti", "SELECT COUNT(*) FROM DOCUMENTO WHERE ID_SEDE_SOCIETA = ? OR ID_DEPOSITO = ?"},
        {"collaboratori", "SELECT COUNT(*) FROM COLLABORATORE WHERE IDSEDESOCIETA = ?"},
        {"utenti", "SELECT COUNT(*) FROM CC_USER U JOIN COLLABORATORE C ON C.ID = U.ID_REFERENCE "
                   "WHERE U.USER_TYPE = 'COL' AND C.IDSEDESOCIETA = ?"},
    };
    return Altre(db, Riferimenti(db, std::begin(uses), std::end(uses), id), QStringLiteral("SEDE_SOCIETA"),
                 id);
}

// `entity` opens the sentence and must bring its article, in the feminine to agree with
// "selezionata"; PrendiCodice wants the bare noun after "un'altra".
QString MessaggioRiferimenti(const QString& entity, const QString& riferimenti) {
    return QStringLiteral("ATTENZIONE!\n\n%1 selezionata non può essere eliminata perché è usata da: %2.")
        .arg(entity, riferimenti);
}

// Shows the warning itself, so the caller only has to stop on false.
bool Eliminabile(const QString& entity, const QString& riferimenti) {
    if (riferimenti.isEmpty())
        return true;
    AfxMessageBox(MessaggioRiferimenti(entity, riferimenti), MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace SocietaDb
