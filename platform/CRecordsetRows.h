#pragma once
// The rows a recordset holds, stored compactly: each row is one piece of memory with a null
// bit and an 8-byte slot per column, then the texts (a byte a character when every character
// is Latin-1, else UTF-16) and bytes. A snapshot keeps every row; a forward-only set reuses
// one. Large snapshots take their memory in blocks the system backs with large pages.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class QDate;
class QTime;

class CRecordsetRows {
public:
    // How a column's values are held.
    enum Kind : unsigned char {
        kInt,       // whole number (SMALLINT, INTEGER, BIGINT, BOOLEAN)
        kScaled,    // NUMERIC/DECIMAL: the unscaled whole number; the column's scale says the decimals
        kDouble,    // FLOAT, DOUBLE PRECISION
        kTimestamp, // ten-thousandths of a second since 1858-11-17 (the engine's own count)
        kDate,
        kTime,
        kText,
        kBytes,
    };

    CRecordsetRows() = default;
    CRecordsetRows(const CRecordsetRows&) = delete;
    CRecordsetRows& operator=(const CRecordsetRows&) = delete;

    // Sets the columns (and forgets the rows); scales are the decimals of kScaled columns.
    void setColumns(const QVector<Kind>& kinds, const QVector<int>& scales);
    int columnCount() const { return static_cast<int>(m_kinds.size()); }
    Kind kind(int column) const { return m_kinds[column]; }
    int scale(int column) const { return m_scales[column]; }
    // Forgets the rows, keeping the columns (and the first block of memory).
    void clear();

    // Building a row: begin, set every column (unset ones are NULL), then append it or put
    // it in place of an existing row.
    void beginRow();
    void setNull(int column);
    void setInt(int column, qint64 value);
    void setDouble(int column, double value);
    void setStamp(int column, qint64 value);
    void setText(int column, QStringView text);
    void setTextUtf8(int column, const char* data, qsizetype size);
    void setBytes(int column, const char* data, qsizetype size);
    // Sets a column from a value of any type, converted to the column's kind.
    void setValue(int column, const QVariant& value);
    int appendRow();
    void replaceRow(int row);
    // Copies a stored row into the row being built (to change some columns of it).
    void beginRowFrom(int row);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isNull(int row, int column) const;
    qint64 intValue(int row, int column) const;
    double doubleValue(int row, int column) const;
    qint64 stampValue(int row, int column) const;
    // A kText column's text, and its first character (a null QChar for an empty text).
    QString textValue(int row, int column) const;
    QChar firstChar(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    // Any column as text: numbers in invariant form (a scaled one with exactly its decimals).
    QString text(int row, int column) const;
    // Any column as a value (numbers, exact texts of scaled numbers, QDateTime, QByteArray).
    QVariant value(int row, int column) const;

    // Bytes held by the rows (the blocks of memory), for the benchmarks.
    size_t memoryUsed() const;

    // The engine's date and time counts, both ways.
    static QDateTime toDateTime(qint64 stamp);
    // The day and the time of day of a stamp, without a time zone.
    static void split(qint64 stamp, QDate& day, QTime& time);
    static qint64 fromDateTime(const QDateTime& dt);
    // An unscaled whole number as exact decimal text.
    static QString scaledText(qint64 unscaled, int scale);

private:
    const char* rowData(int row) const { return m_rows[row]; }
    char* allocate(size_t size);
    void putVar(int column, const void* data, size_t bytes, quint32 count);

    QVector<Kind> m_kinds;
    QVector<int> m_scales;
    size_t m_headerSize = 0; // null bits, padded
    size_t m_fixedSize = 0;  // null bits and slots
    std::vector<char> m_build;
    std::vector<const char*> m_rows;
    struct Free {
        void operator()(char* p) const;
    };
    struct Block {
        std::unique_ptr<char, Free> data;
        size_t size = 0;
        size_t used = 0;
    };
    std::vector<Block> m_blocks;
};
