/*
 * Wraps the writes of a branch in a transaction and leaves the column values to the caller's fill
 * function. A normal return commits, also when Update found no row and returns false; an exception
 * rolls back and goes on to the caller. RagioneSociale only reads and needs no transaction.
 */
#include "partners/partners/SedeStore.h"

#include "core/CAziendaSet.h"
#include "core/CSedeSet.h"
#include "dblib/CControlledTrans.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"

namespace {

template <class TWork> auto InTransaction(CDatabase* db, TWork work) {
    CControlledTrans trans;
    trans.Begin(db, true);
    try {
        auto result = work();
        trans.Commit(db, true);
        return result;
    } catch (...) {
        trans.Rollback(db, true);
        throw;
    }
}

} // namespace

namespace SedeStore {

long Insert(CDatabase* db, const std::function<void(CSedeSet&)>& fill) {
    return InTransaction(db, [&] {
        const long id = CProcedureId::NewId(db, QStringLiteral("GET_ID_SEDE"));
        CSedeSet rs(db);
        // Meant to match no row: the set is opened only to add to it.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        // The new key is already in place when fill runs. It must leave m_ID alone, because the
        // caller is given the key drawn above.
        fill(rs);
        rs.Update();
        return id;
    });
}

bool Update(CDatabase* db, long id, const std::function<void(CSedeSet&)>& fill) {
    return InTransaction(db, [&] {
        CSedeSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (rs.IsEOF())
            return false;
        rs.Edit();
        fill(rs);
        rs.Update();
        return true;
    });
}

bool RagioneSociale(CDatabase* db, long idAzienda, QString& ragioneSociale) {
    CAziendaSet rs(db);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(idAzienda));
    rs.Open();
    if (rs.IsEOF())
        return false;
    ragioneSociale = rs.m_RAGIONESOCIALE;
    return true;
}

} // namespace SedeStore
