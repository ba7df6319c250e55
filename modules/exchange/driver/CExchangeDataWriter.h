#pragma once
// Writes an "exchangedata" file as it goes, row by row, never the whole document in memory:
// the bytes are those the XML library's serializer writes for the same document (encoding
// "iso8859-1" declared, characters outside it as character references, lines ending CR LF,
// pretty-printed). The file appears only when Commit succeeds: a stopped or failed export
// leaves no file.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

class CExchangeDataWriter {
public:
    explicit CExchangeDataWriter(const QString& path);
    ~CExchangeDataWriter();
    CExchangeDataWriter(const CExchangeDataWriter&) = delete;
    CExchangeDataWriter& operator=(const CExchangeDataWriter&) = delete;

    // Opens the file and writes the declaration and the root; false when it cannot be made.
    bool Begin();
    // The one "table" element of a table or query export.
    void BeginTable(const QString& name, const QString& primarykey);
    void BeginRecord(int number);
    // False when the value holds a character an XML document cannot carry.
    bool Column(const QString& name, const QString& type, bool isnull, const QString& value);
    void EndRecord();
    // The one "execute" element of an "execute" step.
    bool Execute(const QString& statement);
    // Closes the elements and makes the file; false when the disk refused it.
    bool Commit();
    // Drops what was written.
    void Cancel();
    QString ErrorString() const;

private:
    bool text(const QString& value);
    void attribute(const char* name, const QString& value);
    void flushIfFull();

    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_tableOpen = false;
    bool m_tableHasRecords = false;
    bool m_bodyWritten = false;
    bool m_failed = false;
};
