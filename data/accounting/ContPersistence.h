#pragma once
// How the accounting domain objects read and write their rows: a detail loaded from its
// joined view, a row added (with a key from its generator), changed or deleted through its
// table's set, and a save enclosed in a transaction.
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CDomainClass.h"
#include "dblib/CProcedureId.h"
#include <QString>
#include <QVariant>

namespace cont_persistence {

// Appends to `list` a line made from each row of the view whose `column` holds `owner`,
// in the order of `sort`.
template <class Set, class Line, class List>
void CaricaDettaglio(CDatabase* database, const char* column, long owner, const char* sort, List& list) {
    list.RemoveAll();
    Set rs(database);
    rs.m_strFilter = QString::fromLatin1(column) + QStringLiteral(" = ?");
    rs.setFilterParams({qlonglong(owner)});
    rs.m_strSort = QString::fromLatin1(sort);
    rs.Open();
    // The settings a line reads at construction are read once, not once a row.
    const Line prototype(database);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        Line line(prototype);
        line.FromRecordset(rs);
        list.Add(&line);
    }
}

// A reference written into the set's member: NULL when the key is 0 or less.
template <class Set> void ScriviChiave(Set& rs, long& member, long key) {
    if (key > 0)
        member = key;
    else
        rs.SetFieldNull(&member);
}

// Reads the row of `id` of the view into the object; false when there is none.
template <class Set, class Object> bool CaricaRiga(CDatabase* database, long id, Object& object) {
    Set rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(id)});
    rs.Open();
    if (rs.IsEOF())
        return false;
    object.FromRecordset(rs);
    return true;
}

// "<what> non esiste più": a change that found no row to change.
void AvvisaMancante(const QString& what);

enum class Esito { Scritta, Mancante, Rifiutata };

// Adds, changes or deletes the row of `id` through the table's set. An add takes its key
// from `procedure` into `id` before `write` fills the row; an edit writes when the row
// exists, else it tells the user that `what` is gone (Mancante); a delete of no row is
// done. `allowed` is asked before an add or an edit writes: false refuses it. Database
// errors pass to the caller (`id` then keeps the new key: the caller restores it).
template <class Set, class Allowed, class Write>
Esito ScriviRiga(CDatabase* database, CDomainClass::EDB_Operation operation, long& id, const char* procedure,
                 const QString& what, Allowed allowed, Write write) {
    Set rs(database);
    if (operation == CDomainClass::DB_OP_ADDNEW) {
        rs.m_strFilter = QStringLiteral("ID IS NULL");
    } else {
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
    }
    rs.Open();
    if (operation == CDomainClass::DB_OP_DELETE) {
        if (!rs.IsEOF())
            rs.Delete();
        return Esito::Scritta;
    }
    if (operation == CDomainClass::DB_OP_EDIT && rs.IsEOF()) {
        AvvisaMancante(what);
        return Esito::Mancante;
    }
    if (!allowed())
        return Esito::Rifiutata;
    if (operation == CDomainClass::DB_OP_ADDNEW) {
        rs.AddNew();
        CProcedureId key(database);
        key.Open(QString::fromLatin1(procedure));
        id = key.m_ID;
        key.Close();
    } else {
        rs.Edit();
    }
    write(rs);
    rs.Update();
    return Esito::Scritta;
}

// Runs `body` (-> bool) all or nothing (CAllOrNothingWrite): in a transaction of its own when
// none is open, else behind a savepoint of the caller's; kept when it answers true, taken
// back when it answers false or throws. `id` gets back its value unless the body succeeds.
template <class Body> bool InTransazione(CDomainClass& object, long& id, Body body) {
    const long before = id;
    try {
        if (CAllOrNothingWrite::Run(object.GetDatabase(), body))
            return true;
    } catch (...) {
        id = before;
        throw;
    }
    id = before;
    return false;
}

} // namespace cont_persistence
