#pragma once
// Writes a zip archive (minizip): whole files under their bare names, or one member
// streamed in pieces. Members larger than 4 GB are written in the zip64 form.
#include <QByteArray>
#include <QString>
#include <deque>
#include <future>

class CZipper {
public:
    CZipper();
    ~CZipper();
    CZipper(const CZipper&) = delete;
    CZipper& operator=(const CZipper&) = delete;

    // Creates (replaces) the archive; false when it cannot be opened.
    bool OpenZip(const QString& path);
    // Adds a file under its bare name; false when it cannot be read or written.
    bool AddFileToZip(const QString& path, bool ignorePath = true);
    // A member written piece by piece: open it, write, close it. level: zlib's 0-9. A
    // parallel member is deflated in blocks of 1 MB on several threads (one deflate stream,
    // as pigz writes it), so that compression keeps up with a fast writer.
    bool OpenMember(const QString& name, int level = 1, bool parallel = false);
    bool WriteMember(const char* data, qint64 size);
    bool CloseMember();
    // Closes the archive; false when its end could not be written.
    bool CloseZip();
    bool IsOpen() const { return m_zip != nullptr; }

private:
    struct Block {
        QByteArray deflated;
        quint32 crc = 0;
        qint64 size = 0;
        bool ok = false;
    };
    void SubmitBlock(bool last);
    bool WriteReadyBlocks(size_t keep);

    void* m_zip = nullptr;
    QString m_path;
    bool m_memberOpen = false;
    bool m_parallel = false;
    bool m_failed = false;
    int m_level = 1;
    QByteArray m_block;
    std::deque<std::future<Block>> m_pending;
    quint32 m_crc = 0;
    qint64 m_size = 0;
};
