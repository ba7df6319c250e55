/*
 * Loads and stores a street together with the list of zones it belongs to, which lives in a link
 * table of its own. A store writes the street row first and then replaces its whole set of links,
 * all within one all-or-nothing write.
 */
#include "data/advertising/CDomainVia.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "platform/CDatabase.h"

CDomainVia::CDomainVia(CDatabase* database) : CDomainClass(database) {}

CDomainVia::~CDomainVia() = default;

bool CDomainVia::DB_Load() {
    const QVector<QVariantList> via = CSqlStatement::Rows(
        GetDatabase(), QStringLiteral("SELECT DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO FROM VIA WHERE ID = ?"),
        {qlonglong(m_ID)});
    // A missing street returns before any member is touched, so the object keeps what it held,
    // zones included.
    if (via.isEmpty())
        return false;
    m_DESCRIZIONE = via.first().value(0).toString();
    m_ID_ZONA_POSTALE = via.first().value(1).isNull() ? -1 : long(via.first().value(1).toLongLong());
    m_F_IN_USO = via.first().value(2).toLongLong() != 0;
    // Without this a second load on the same object would append the zones to the earlier ones.
    m_zone.clear();
    for (const QVariantList& r : CSqlStatement::Rows(
             GetDatabase(), QStringLiteral("SELECT ID_ZONA FROM VIA_ZONA WHERE ID_VIA = ? ORDER BY ID_ZONA"),
             {qlonglong(m_ID)}))
        m_zone.append(long(r.value(0).toLongLong()));
    return true;
}

bool CDomainVia::DB_Update(EDB_Operation operation) {
    // Deleting is not offered here: any operation but add and edit is refused before the database
    // is reached.
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT)
        return false;
    CDatabase* db = GetDatabase();
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [this, db, operation] {
        const qlonglong inUso = m_F_IN_USO ? 1 : 0;
        if (operation == DB_OP_ADDNEW) {
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_VIA"));
            db->ExecuteSQL(
                QStringLiteral(
                    "INSERT INTO VIA (ID, DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO) VALUES (?, ?, ?, ?)"),
                {qlonglong(m_ID), m_DESCRIZIONE, qlonglong(m_ID_ZONA_POSTALE), inUso});
        } else {
            // An UPDATE that matches no row raises no error, so the street is looked up first;
            // otherwise the steps below would write zone links for a street that is gone.
            if (CSqlStatement::Rows(db, QStringLiteral("SELECT ID FROM VIA WHERE ID = ?"), {qlonglong(m_ID)})
                    .isEmpty())
                return false;
            db->ExecuteSQL(
                QStringLiteral(
                    "UPDATE VIA SET DESCRIZIONE = ?, ID_ZONA_POSTALE = ?, F_IN_USO = ? WHERE ID = ?"),
                {m_DESCRIZIONE, qlonglong(m_ID_ZONA_POSTALE), inUso, qlonglong(m_ID)});
        }
        // The links are rewritten, not compared: with 3 and 5 stored and 5 and 8 in the list, both
        // old rows go and 5 and 8 are inserted. An empty list leaves the street without zones.
        db->ExecuteSQL(QStringLiteral("DELETE FROM VIA_ZONA WHERE ID_VIA = ?"), {qlonglong(m_ID)});
        for (long zona : m_zone)
            db->ExecuteSQL(QStringLiteral("INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (?, ?)"),
                           {qlonglong(m_ID), qlonglong(zona)});
        return true;
    });
}
