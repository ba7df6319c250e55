#pragma once
// A CSV or text data file: text written in Windows-1252 (the database's character set),
// lines ending "\r\n", through a buffer. Opened anew or for appending; a file another
// writer appends to in between (a "masterquery"'s CSV details) stays in order as long as
// each flushes before the other writes.
#include <QByteArray>
#include <QFile>
#include <QString>

class CExchangeTextFile {
public:
    CExchangeTextFile() = default;
    ~CExchangeTextFile() { Close(); }
    CExchangeTextFile(const CExchangeTextFile&) = delete;
    CExchangeTextFile& operator=(const CExchangeTextFile&) = delete;

    // False when the file cannot be opened; Errno then tells why.
    bool Open(const QString& path, bool append);
    bool IsOpen() const { return m_file.isOpen(); }
    void Write(const QString& text);
    void NewLine() { m_buffer += "\r\n"; }
    // False when the disk refused the bytes.
    bool Flush();
    bool Close();
    int Errno() const { return m_errno; }
    QString FileName() const { return m_file.fileName(); }

private:
    QFile m_file;
    QByteArray m_buffer;
    int m_errno = 0;
};
