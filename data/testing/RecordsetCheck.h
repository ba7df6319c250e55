#pragma once
// The checks every table recordset class of the data libraries passes, driven by a table of
// cases written from the classes' own definitions (default SQL, count and types of the
// columns): the set opens on its relation with that many columns, each of a type its member
// can hold; on a table it writes one row with every column at its limits, reads it back,
// refuses a text one character too long, updates it, stores NULL and deletes it. Parent rows
// that foreign keys need are made on the way.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <memory>
#include <ostream>

class CDatabase;
class CRecordset;

struct RecordsetCase {
    const char* cls;
    std::unique_ptr<CRecordset> (*make)(CDatabase*);
    std::size_t size; // sizeof the class: where its members are
    const char* defaultSql;
    int columns;
    // The type word of each column, one letter a column: T text, L long, F long-fk, I int,
    // D double, S timestamp, O date-time, M time.
    const char* kinds;
};

template <class T>
RecordsetCase Case(const char* cls, const char* defaultSql, int columns, const char* kinds) {
    return {cls, [](CDatabase* db) -> std::unique_ptr<CRecordset> { return std::make_unique<T>(db); },
            sizeof(T), defaultSql, columns, kinds};
}

inline std::ostream& operator<<(std::ostream& os, const RecordsetCase& c) { return os << c.cls; }

// One value of a statement's first row (invalid when there is none); a failing statement
// throws std::runtime_error with its text.
QVariant QueryValue(CDatabase& db, const QString& sql, const QVariantList& binds = {});

// Opens the set (a table's set also writes, reads, updates, nulls and deletes a row).
// Reports through gtest's assertions.
void CheckRecordset(CDatabase& db, const RecordsetCase& c);

// A row of `table` to refer to: the first one, or one made (with the parents its own keys
// need) when the table is empty. Returns the values of `columns` (default: its key).
QVariantList ParentRow(CDatabase& db, const QString& table, const QStringList& columns = {});

// The keys of "GET_ID_<table>" through CProcedureId: they rise within a transaction, and go on
// rising after it is rolled back; an insert that leaves the key out takes the next one (the
// table must be empty of keys above the generator's, as a new database is).
void CheckKeyGenerator(CDatabase& db, const QString& table);
