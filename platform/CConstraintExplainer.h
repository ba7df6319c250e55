#pragma once
// The engine's refusals by a unique key or a foreign key told in Italian: which table, field
// and value the refusal is about, read from the constraint's metadata (RDB$RELATION_CONSTRAINTS,
// RDB$INDICES, RDB$INDEX_SEGMENTS, RDB$REF_CONSTRAINTS) and from the key value the engine
// reports. One explainer per connection keeps what it read, by constraint name.
#include <QHash>
#include <QString>
#include <QStringList>

class CDBException;
class QSqlDatabase;

class CConstraintExplainer {
public:
    // What the refused statement did; a key still referred to refuses a delete and an update
    // of the key alike, and the message says which.
    enum class Operation { Other, Update, Delete };

    // Sets the exception's kind and constraint name when its code or text is a refusal by a
    // key. An update conflict (another transaction changed the row: "deadlock", "update
    // conflicts with concurrent update", "lock conflict on no wait transaction", SQL code -913)
    // gets the Italian text at once ("Un altro utente sta modificando gli stessi dati.
    // Riprovare."), the engine's text kept in m_strEngineError and written to the error log.
    // Leaves any other exception, and one told already, as it is.
    static void Classify(CDBException& e);

    // Replaces the text of a classified refusal with its Italian explanation, keeps the
    // engine's text in m_strEngineError and writes it to the error log. A refusal whose
    // metadata cannot be read gets a general Italian text. Never throws; an exception that is
    // no such refusal, or one explained already, is left as it is.
    void Explain(QSqlDatabase& db, CDBException& e, Operation op) noexcept;

    // Forgets the metadata read so far (after the schema changed).
    void Reset() { m_constraints.clear(); }

private:
    struct Constraint {
        QString table;       // the table the constraint or index is on
        QStringList columns; // its columns, in key order
        QString parentTable; // a foreign key's referenced table
        QStringList parentColumns;
    };
    // Null when the metadata cannot be read or names no such constraint.
    const Constraint* lookup(QSqlDatabase& db, const QString& name);
    QString explain(QSqlDatabase& db, const CDBException& e, Operation op);

    QHash<QString, Constraint> m_constraints;
};
