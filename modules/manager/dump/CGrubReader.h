#pragma once
// What the table dump reads with: one read-only snapshot transaction on a connection of its own
// (every table of a run sees the same committed state, and the run writes nothing), and cursors
// on it whose values come out as SQL literals straight from the engine's buffers: scaled
// numbers exact, floating values in the shortest text that reads back to the same value, times
// with their ten-thousandths, texts quoted, binary values in hexadecimal. A text that a script
// could not carry as one quoted literal (control characters, which a line-reading tool cuts or
// drops; more characters than one literal may hold; bytes of another character set than the
// script's UTF-8) is written as quoted pieces and hexadecimal pieces introduced by its
// character set, joined by "||" (a long text of a BLOB cast to a BLOB first).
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
    // The name of a character set by its number ("UTF8", "WIN1252"...); empty when unknown.
    QByteArray CharsetName(int id);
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
    // Appends the column's value as an SQL expression of literals in UTF-8 ("NULL" for a
    // null). Returns false when the value has no literal that reads back as it is (a floating
    // value that is no number, an array): `problem` then says why, and what was appended is
    // the closest the dump can write.
    bool AppendLiteral(int column, QByteArray& out, QString* problem) const;
    // Closes the cursor; never throws.
    void Close();

    // The characters of one quoted piece at most (the engine takes 16,383 in a UTF-8 literal).
    static constexpr int kPieceChars = 8000;
    // The longest statement, in bytes, that every client of the engine takes.
    static constexpr int kMaxStatement = 65535;

    struct Impl;
    std::unique_ptr<Impl> d;
};

// An identifier in double quotes, inner double quotes doubled.
QString GrubQuoteIdentifier(const QString& name);
