#pragma once
// What a restored copy must show before it may take the database's place, and the one step
// of its own the engine takes once it has: its indices built.
//
// A copy comes from gbak with its indices inactive (no index expression of the copy is
// evaluated). It is this program's database when its catalogue, read without database
// triggers and in a read-only transaction (no routine of the copy called), holds every table,
// view, column, index, routine and trigger the version it names must have, as the empty
// database the program ships (made from the schema scripts) defines them; for an older
// version, the objects that no later patch script changes. Nothing else of the copy is code
// the program does not define: no database trigger, no routine or trigger the schema does not
// have, no index on an expression and no computed column (the schema has none).
#include <QString>

class CRestoredCopyCheck {
public:
    // Why the database (a file on this station, or "host:path") is not this program's, or is
    // read-only, or of a newer version than the program; empty when it may be taken in.
    static QString ForeignReason(const QString& connect, const QString& user, const QString& password);
    // Reads the reference the check compares with (the schema's catalogue and what each
    // patch script changes), once per process: a restore starts it while gbak works.
    static void PrepareReference();
    // Builds every inactive index of a copy that passed ForeignReason (keys and plain indices,
    // then foreign keys, whose partners must be active first); empty, else why it failed
    // (a key with duplicated values, most often).
    static QString ActivateIndices(const QString& connect, const QString& user, const QString& password);
};
