/*
 * Keeps the dispenser prices of one company site in a list and moves them to and from
 * PREZZO_CARBURANTE_EROGATORE. The entries carry no company or site, so both must be set before a
 * load or a store. Storing applies the list in order, so the last entry for a dispenser and day
 * wins, and stored plans the list does not mention stay untouched.
 */
#include "data/fuel/CDomainPrezziErogatori.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CSqlStatement.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include <QDateTime>

CDomainPrezziErogatori::CDomainPrezziErogatori(CDatabase* database) : CDomainClass(database) {}

CDomainPrezziErogatori::~CDomainPrezziErogatori() = default;

bool CDomainPrezziErogatori::DB_Load() {
    // Emptied before the query, so a database error leaves no plans held.
    m_prezzi.clear();
    for (const QVariantList& r : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral(
                 "SELECT DATA, ID_EROGATORE, PREZZO FROM PREZZO_CARBURANTE_EROGATORE WHERE ID_SOCIETA = ? "
                 "AND ID_DEPOSITO = ? ORDER BY DATA, ID_EROGATORE"),
             {qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO)}))
        m_prezzi.append({r.value(0).toDateTime().date(), r.value(1).toString(), true,
                         Decimal(r.value(2).toString().trimmed(), LOCALE_INVARIANT)});
    return true;
}

bool CDomainPrezziErogatori::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT)
        return false;
    CDatabase* db = GetDatabase();
    return CAllOrNothingWrite::Run(db, [this, db] {
        for (const SPrezzo& p : m_prezzi) {
            // The same midnight form is used for writing, matching and deleting, so one day always
            // meets the same row.
            const QDateTime giorno(p.giorno, QTime(0, 0));
            // Removal needs an entry with pianificato false; removing a plan that is not stored
            // matches no row and is no error.
            if (p.pianificato)
                db->ExecuteSQL(
                    QStringLiteral("UPDATE OR INSERT INTO PREZZO_CARBURANTE_EROGATORE (ID_SOCIETA, "
                                   "ID_DEPOSITO, DATA, ID_EROGATORE, PREZZO) VALUES (?, ?, ?, ?, ?) "
                                   "MATCHING (ID_SOCIETA, ID_DEPOSITO, DATA, ID_EROGATORE)"),
                    {qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO), giorno, p.erogatore,
                     p.prezzo.ToStoredString()});
            else
                db->ExecuteSQL(QStringLiteral("DELETE FROM PREZZO_CARBURANTE_EROGATORE WHERE ID_SOCIETA = ? "
                                              "AND ID_DEPOSITO = ? AND DATA = ? AND ID_EROGATORE = ?"),
                               {qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO), giorno, p.erogatore});
        }
        return true;
    });
}
