#pragma once
// Reads a zip archive: its members in stored order, each read whole and checked against its
// stored size and checksum, or streamed in pieces. minizip finds and walks the central
// directory once; each entry's sizes, checksum and local header are then read from the entry
// itself, zip64 extra field included (the system's minizip keeps the 32-bit 0xFFFFFFFF of a
// zip64 member), and a member's data is inflated here, so members of any size read whole.
// Reading every member costs one pass whatever their number.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QFile>
#include <functional>
#include <memory>

class CUnzipper {
public:
    struct Member {
        QString name;       // as stored, "/" separated
        qint64 size = 0;    // uncompressed
        bool isLink = false; // a symbolic link stored by a Unix archiver
        bool isFolder = false;
    };

    CUnzipper();
    ~CUnzipper();
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;

    bool OpenZip(const QString& path);
    void CloseZip();
    bool IsOpen() const { return m_zip != nullptr || m_empty; }

    // The members in stored order; false when the central directory cannot be read.
    bool Members(QList<Member>& members);
    // Streams member `index` to `sink` (false from the sink stops). True only when the
    // whole member was read and its checksum matched.
    bool ReadMember(int index, const std::function<bool(const char*, qint64)>& sink);
    // Extracts member `index` into `path` (replaced only when the member is whole; a link at
    // `path` is replaced, not followed). With `syncToDisk` the file is on the disk when this
    // returns; without, extracting many small members does not wait for the disk each time.
    bool ExtractMember(int index, const QString& path, bool syncToDisk = true);

    // Member `index` read by pieces: Read gives the bytes read, 0 at the end of a whole
    // member whose checksum matched, -1 on any failure (a short or damaged member).
    bool OpenMember(int index);
    qint64 Read(char* data, qint64 size);
    void CloseMember();

    // The central-directory entries read since the archive was opened (each step of a walk
    // and each jump to a remembered member counts one).
    qint64 EntriesRead() const { return m_entriesRead; }

private:
    bool GoTo(int index);
    // The position of each member in the central directory, from one walk.
    bool Index();
    // What the central directory says of a member, its zip64 values in place of the
    // 32-bit ones.
    struct Position {
        quint64 localOffset = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint32 crc = 0;
        quint16 method = 0;
        quint16 flag = 0;
    };
    bool ReadEntry(quint64 directoryOffset, Position& position);
    struct Stream;
    qint64 EndMember(bool whole);
    QList<Position> m_positions;
    QFile m_file;
    std::unique_ptr<Stream> m_stream;
    bool m_indexed = false;
    qint64 m_entriesRead = 0;
    void* m_zip = nullptr;
    bool m_memberOpen = false;
    bool m_empty = false;
};
