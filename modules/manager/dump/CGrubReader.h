#pragma once
// What the table dump reads with: one read-only snapshot transaction on a connection of its own
// (every table of a run sees the same committed state, and the run writes nothing), and cursors
// on it whose values come out as SQL literals straight from the engine's buffers: scaled
// numbers exact, floating values in the shortest text that reads back to the same value, times
// with their ten-thousandths, texts quoted, binary values in hexadecimal.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class CDatabase;

class CGrubSnapshot {
public:
    // Starts the transaction; throws CDBException when the connection has none to give.
    explicit CGrubSnapshot(CDatabase& database);
    ~CGrubSnapshot();
    CGrubSnapshot(const CGrubSnapshot&) = delete;
    CGrubSnapshot& operator=(const CGrubSnapshot&) = delete;

    CDatabase& Database() const { return m_database; }
    bool IsActive() const;
    // Ends the transaction (nothing was written either way); never throws.
    void Commit();
    void Rollback();

    struct Impl;
    std::unique_ptr<Impl> d;

private:
    CDatabase& m_database;
};

class CGrubCursor {
public:
    // Prepares and runs the SELECT in the snapshot; throws CDBException.
    CGrubCursor(CGrubSnapshot& snapshot, const QString& sql);
    ~CGrubCursor();
    CGrubCursor(const CGrubCursor&) = delete;
    CGrubCursor& operator=(const CGrubCursor&) = delete;

    int ColumnCount() const;
    // The column's name in the table (its alias for an expression).
    QString ColumnName(int column) const;
    // The next row; false after the last. Throws CDBException.
    bool Fetch();
    bool IsNull(int column) const;
    // A text column's value (a CHAR cut to its declared length).
    QString Text(int column) const;
    // Appends the column's value as an SQL literal in UTF-8 ("NULL" for a null). Returns false
    // when the value has no literal that reads back as it is (too long for one literal, a
    // floating value that is no number, an array): `problem` then says why, and what was
    // appended is the closest the dump can write.
    bool AppendLiteral(int column, QByteArray& out, QString* problem) const;
    // Closes the cursor; never throws.
    void Close();

    // The longest literal (bytes between the quotes, or hexadecimal digits) a statement may hold.
    static constexpr int kMaxLiteral = 32765;

    struct Impl;
    std::unique_ptr<Impl> d;
};

// An identifier in double quotes, inner double quotes doubled.
QString GrubQuoteIdentifier(const QString& name);
