#pragma once
// The records of a zip archive as the format lays them out (little-endian), read in one place
// for the archive reader (CUnzipper) and the writer (CZipper): the end of the central directory
// (the zip64 end record through its locator included), a central-directory entry with the
// values its zip64 field keeps, a local header.
#include <QByteArray>
#include <QtGlobal>

class QFile;

class CZipRecords {
public:
    static quint16 Le16(const char* p);
    static quint32 Le32(const char* p);
    static quint64 Le64(const char* p);
    // Exactly `size` bytes at `offset` of the file, or false.
    static bool ReadAt(QFile& file, quint64 offset, char* data, qint64 size);

    // Where the central directory lies, from the end record that closes an archive without a
    // comment, or from the zip64 end record its locator names when the end record's values
    // are all ones. False when the records are not there.
    struct Directory {
        quint64 offset = 0;
        quint64 size = 0;
    };
    static bool ReadDirectory(QFile& file, Directory& directory);

    // A central-directory entry: its fixed part is kEntrySize bytes, then its name, extra
    // field and comment.
    static constexpr qsizetype kEntrySize = 46;
    struct Entry {
        quint16 madeBy = 0;
        quint16 flag = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 localOffset = 0;
        quint16 nameLength = 0;
        quint16 extraLength = 0;
        quint16 commentLength = 0;
        bool disk64 = false; // the disk number all ones: kept in the zip64 field
        // The whole entry's length in the directory.
        qint64 Length() const { return kEntrySize + nameLength + extraLength + commentLength; }
        // True when a value is kept in the zip64 field (its 32-bit field all ones).
        bool UsesZip64() const;
    };
    // The fixed part of an entry; false when it is no central-directory entry.
    static bool ParseEntry(const char* fixed, Entry& entry);
    // The entry's values from the zip64 field of its extra field (id 1), which holds, in this
    // order, those whose 32-bit field is all ones. False when the field is too short, or
    // missing where the disk number says it is there (all ones with no zip64 field: a member
    // of exactly 4 GB - 1, or an older writer's archive).
    static bool ApplyZip64(const QByteArray& extra, Entry& entry);

    // A local header: kLocalSize bytes, then its name and extra field, then the member's data.
    static constexpr qsizetype kLocalSize = 30;
    // Where the member's data begins, counted from the local header; false when it is none.
    static bool LocalDataStart(const char* local, quint64& start);
};
